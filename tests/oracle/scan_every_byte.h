#pragma once
// The tag scan as a reading of one byte after another, none passed over: at an
// opening bracket the name is read byte by byte and the tag handed to the game
// builder; commentary ("{" to "}", ";" to the line's end, a line that begins with
// "%") is read through byte by byte, outside tags only. The programs find the
// brackets and the commentary by a search of their read-ahead; both must give the
// same games.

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
      const char before = previous_;
      previous_ = c;
      if (pbn_.TagOpen && InTagRest(c)) continue;
      if (c == ';' || (c == '%' && IsLineEnd(before))) {
        ReadToLineEnd();
      } else if (c == '{' && !unclosed_) {
        ReadBraces();
      } else if (c == '[') {
        pbn_.CurrentChar = c;
        pbn_.TagBuffer.clear();
        char next = 0;
        while (pbn_.source.Peek(next) && IsTagNameChar(next)) {
          pbn_.source.Next(next);
          pbn_.TagBuffer.push_back(next);
          pbn_.CurrentChar = next;
        }
        pbn_.TagName = pbn_.TagBuffer.view();
        pbn_.TagOpen = true;
        quoted_ = false;
        const bool complete = builder_.Take(pbn_, game);
        previous_ = pbn_.CurrentChar;
        if (complete) return true;
      }
    }
    finished_ = true;
    return builder_.Finish(game);
  }

 private:
  static bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
  // A byte of the open tag's rest; false when it ends the rest without being part
  // of it (a line end, a "[").
  bool InTagRest(char c) {
    if (IsLineEnd(c) || c == '[') {
      pbn_.TagOpen = false;
      return false;
    }
    char next = 0;
    if (quoted_ && c == '\\' && pbn_.source.Peek(next) && !IsLineEnd(next) && next != '[') {
      pbn_.source.Next(next);
      previous_ = next;
    } else if (c == '"') {
      quoted_ = !quoted_;
    } else if (!quoted_ && c == ']') {
      pbn_.TagOpen = false;
    }
    return true;
  }
  void ReadToLineEnd() {
    char next = 0;
    while (pbn_.source.Peek(next) && !IsLineEnd(next)) {
      pbn_.source.Next(next);
      previous_ = next;
    }
  }
  // Through the "}" that closes; without one, the "{" was data and nothing later
  // begins commentary with one.
  void ReadBraces() {
    const long long after = pbn_.source.Offset();
    char next = 0;
    while (pbn_.source.Next(next)) {
      previous_ = next;
      if (next == '}') return;
    }
    unclosed_ = true;
    pbn_.source.Seek(after);
    previous_ = '{';
  }

  TagScanner& pbn_;
  GameBuilder builder_;
  bool finished_ = false;
  bool quoted_ = false;
  bool unclosed_ = false;
  char previous_ = '\n';  // the byte before the next; a line end at the file's start
};

}  // namespace krokit::oracle
