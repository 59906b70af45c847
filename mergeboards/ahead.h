#pragma once
// The index of another PBN file built on a thread of its own, ahead of the fetches
// that need it: a fetch waits only until the text it looks for is indexed. The
// thread reads the file with a descriptor of its own; where its reading fails it
// ends, and the fetches index the rest themselves, meeting the failure in order.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "index.h"

namespace krokit::mergeboards {

// What a fetch reads of an index for one board.
struct TextSpot {
  std::size_t found = TextIndex::kNone;  // the board's text, kNone when the file has none
  std::size_t text = 0;                  // `found`, or the file's last text
  std::uint64_t offset = 0;              // where `found` lies
  std::uint64_t end = 0;
  bool clean = false;
  FlagEffect before = kKeepsFlag;  // what the texts before `text` do to the flag
  FlagEffect through = kKeepsFlag; // and the texts through it
};

// The spot of the text `found` (as TextIndex::Find gives it) of a complete enough index.
TextSpot SpotOf(const TextIndex& index, std::size_t found);

class IndexAhead {
 public:
  // Starts the thread that builds `index`, which nobody else may change until
  // this is gone; std::system_error when no thread can be started.
  IndexAhead(std::string name, TextIndex& index);
  IndexAhead(const IndexAhead&) = delete;
  IndexAhead& operator=(const IndexAhead&) = delete;
  // Stops the thread where it stands; the index keeps what it learnt.
  ~IndexAhead();

  // Waits until the index knows the text of `board`, or that the file holds
  // none, and gives its spot; false when the thread ended first.
  bool Spot(std::int16_t board, TextSpot& spot);

 private:
  void Run();

  std::string name_;
  TextIndex& index_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  bool ended_ = false;
  // Set once the thread has taken in the last text: the index then stands still.
  std::atomic<bool> complete_{false};
  std::thread thread_;
};

}  // namespace krokit::mergeboards
