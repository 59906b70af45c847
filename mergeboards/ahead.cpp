#include "ahead.h"

#include <utility>

namespace krokit::mergeboards {

TextSpot SpotOf(const TextIndex& index, std::size_t found) {
  TextSpot spot;
  spot.found = found;
  // Every text read and none holds the board: the last one counts.
  spot.text = found == TextIndex::kNone ? index.Count() - 1 : found;
  if (found != TextIndex::kNone) {
    spot.offset = index.OffsetOf(found);
    spot.end = index.EndOf(found);
    spot.clean = index.IsClean(found);
  }
  spot.before = index.EffectBefore(spot.text);
  spot.through = index.EffectBefore(spot.text + 1);
  return spot;
}

IndexAhead::IndexAhead(std::string name, TextIndex& index)
    : name_(std::move(name)), index_(index) {
  thread_ = std::thread([this] { Run(); });
}

IndexAhead::~IndexAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool IndexAhead::Spot(std::int16_t board, TextSpot& spot) {
  if (complete_.load(std::memory_order_acquire)) {
    spot = SpotOf(index_, index_.Known(board));
    return true;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this, board] {
    return index_.Known(board) != TextIndex::kNone || index_.Complete() || ended_;
  });
  if (index_.Known(board) == TextIndex::kNone && !index_.Complete()) return false;
  spot = SpotOf(index_, index_.Known(board));
  return true;
}

// The texts are read here without the lock, which only guards what the index
// takes in; nobody else changes the index meanwhile.
void IndexAhead::Run() {
  try {
    LineFile file;
    file.Open(name_);
    while (!index_.Complete()) {
      file.Seek(index_.Next());
      const TextFacts facts = ScanGameText(file);
      const bool atEnd = file.AtEnd();
      std::lock_guard<std::mutex> lock(mutex_);
      index_.Record(facts, atEnd);
      changed_.notify_all();
      if (stopping_) break;
    }
    if (index_.Complete()) complete_.store(true, std::memory_order_release);
  } catch (...) {
    // The fetches go on by themselves from where the index stands.
  }
  std::lock_guard<std::mutex> lock(mutex_);
  ended_ = true;
  changed_.notify_all();
}

}  // namespace krokit::mergeboards
