#pragma once
// What ScoreBoard gave for the scores of the board at hand. Its answer depends
// only on the listing, its header values and the board and score texts, and the
// games of a board follow one another, so a score met again is not looked up in
// the listing again.

#include <cstdint>
#include <vector>

#include "common/text.h"

namespace krokit {

class BoardMemo {
 public:
  // Forgets everything: for another listing, or another header.
  void Clear() {
    boardText_.clear();
    known_ = false;
    entries_.clear();
  }
  // The board number and matchpoints kept for these texts; false when none are.
  bool Find(const Text& boardText, const Text& scoreText, std::int16_t& boardNumber,
            double& matchpoints) const {
    if (!known_ || !Same(boardText, boardText_)) return false;
    for (const Entry& entry : entries_) {
      if (!Same(entry.scoreText, scoreText)) continue;
      boardNumber = boardNumber_;
      matchpoints = entry.matchpoints;
      return true;
    }
    return false;
  }
  void Keep(const Text& boardText, const Text& scoreText, std::int16_t boardNumber,
            double matchpoints) {
    if (!known_ || !Same(boardText, boardText_)) {
      boardText_ = boardText;
      boardNumber_ = boardNumber;
      known_ = true;
      entries_.clear();
    }
    if (entries_.size() < kMaxEntries) entries_.push_back({scoreText, matchpoints});
  }

 private:
  // Board and score texts are a few characters: compared here, not by a call.
  static bool Same(const Text& a, const Text& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  // A board has at most this many games of a roster.
  static constexpr std::size_t kMaxEntries = 100;
  struct Entry {
    Text scoreText;
    double matchpoints;
  };
  Text boardText_;
  std::int16_t boardNumber_ = 0;
  bool known_ = false;
  std::vector<Entry> entries_;
};

}  // namespace krokit
