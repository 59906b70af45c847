#pragma once
// The tag scan as a reading of one byte after another, none passed over: at an
// opening bracket the name is read byte by byte and the tag handed to the game
// builder. The programs find the brackets by a search of their read-ahead; both
// must give the same games.

#include "common/scoring/pbngame.h"
#include "common/scoring/tagscan.h"

namespace krokit::oracle {

class EveryByteGameReader {
 public:
  explicit EveryByteGameReader(TagScanner& pbn) : pbn_(pbn) {}
  bool Next(PbnGame& game) {
    if (finished_) return false;
    char c = 0;
    while (pbn_.source.Next(c)) {
      if (c != '[') continue;
      pbn_.CurrentChar = c;
      pbn_.TagBuffer.clear();
      char next = 0;
      while (pbn_.source.Peek(next) && IsTagNameChar(next)) {
        pbn_.source.Next(next);
        pbn_.TagBuffer.push_back(next);
        pbn_.CurrentChar = next;
      }
      pbn_.TagName = pbn_.TagBuffer.view();
      if (builder_.Take(pbn_, game)) return true;
    }
    finished_ = true;
    return builder_.Finish(game);
  }

 private:
  TagScanner& pbn_;
  GameBuilder builder_;
  bool finished_ = false;
};

}  // namespace krokit::oracle
