#pragma once
// The character scanner of the scoring programs. A PBN file is read one byte at a
// time; a tag is recognised by the first four letters of its name, starting at the
// byte that equals its initial, and its value is taken from the bytes that follow.
// The end of the file ends the scan: a tag cut off by it is not captured.

#include <string_view>

#include "common/bytefile.h"
#include "common/text.h"

namespace krokit {

struct TagScanner {
  ByteReader source;
  char CurrentChar = 0;
  Text TagBuffer;

  // Opened for reading only: nothing is ever written to the source.
  void Open(std::string_view name) { source.Open(name, Access::kRead); }
  void Close() { source.Close(); }
  void Reopen() { source.Rewind(); }
  bool AtEnd() { return source.AtEnd(); }

  // Step 1 of a recognition step: the next byte into CurrentChar, an empty buffer.
  void BeginStep();

  // The initial letters of a caller's tag tests.
  using Initials = ByteSet;
  // Runs the recognition steps whose byte is no initial (they capture nothing) and
  // begins the next one whose byte is: the same as testing AtEnd and calling
  // BeginStep until CurrentChar is an initial. False at the end of the file.
  bool NextStep(const Initials& initials) {
    TagBuffer.clear();
    return source.ReadUntil(initials, CurrentChar);
  }

  // CurrentChar and the next three bytes into the buffer; false when the file
  // ends first (the tag is then cut off and must not be captured).
  bool ReadTagKey() {
    char rest[3];
    if (TagBuffer.size() + 4 > kMaxText || !source.TakeBuffered(rest, 3)) return ReadTagKeySlow();
    TagBuffer.push_back(CurrentChar);
    TagBuffer.push_back(rest[0]);
    TagBuffer.push_back(rest[1]);
    TagBuffer.push_back(rest[2]);
    CurrentChar = rest[2];
    return true;
  }
  // Bytes up to and including the next "]"; false when the file ends first.
  bool ReadTagRest();
  // Bytes up to the next "]", which is not kept; false when the file ends first.
  bool TakeTagText(Text& value);
  // Bytes up to and including the line feed that ends the Play tag's line.
  bool SkipToLineEnd();
  // The card led: the two bytes after the Play tag's line, blanks for what the
  // file lacks. CurrentChar stays the line feed.
  Text TakeOpeningLead();

  // The value of a tag taken between its double quotes when this step's byte is
  // its initial and its key follows.
  void QuotedTagTest(char initial, const char (&key)[5], Text& value) {
    if (CurrentChar == initial) TakeQuotedTag(key, value);
  }
  // The first Event tag as its name, a blank and its quoted value; later ones
  // start no test (`eventText` is "nil" until then).
  void EventTest(Text& eventText);

  // True when the buffer holds exactly the four letters of `key`.
  bool KeyIs(const char (&key)[5]) const {
    return TagBuffer.size() == 4 && TagBuffer[0] == key[0] && TagBuffer[1] == key[1] &&
           TagBuffer[2] == key[2] && TagBuffer[3] == key[3];
  }

  // The text between the first and the second double quote of the buffer; the
  // rest of the buffer after a lone quote; empty without one.
  Text TakeQuotedValue() const;
  // The number of a Score tag written with its side ("Score \"NS 420\"]" gives
  // 420): positions 11 to length - 2 of the buffer, at most five, blanks removed.
  Text TakeScoreText() const;

 private:
  void TakeQuotedTag(const char (&key)[5], Text& value);
  bool ReadTagKeySlow();
  bool TakeThrough(char last, bool keepLast, bool keep);
  bool NextChar() {
    if (source.Next(CurrentChar)) return true;
    CurrentChar = '\0';
    return false;
  }
};

}  // namespace krokit
