#pragma once
// The character scanner of the scoring programs. A PBN file is read one byte at a
// time; a tag is recognised by the first four letters of its name, starting at the
// byte that equals its initial, and its value is taken from the bytes that follow.
// The end of the file ends the scan: a tag cut off by it is not captured.
//
// The tag tests of results and impscore, and the texts they take, are here too:
// a tag that a game line shows is added to GameTags and TestScoringTags.

#include <cstddef>
#include <cstring>
#include <string_view>

#include "common/dos/bytefile.h"
#include "common/base/text.h"

namespace krokit {

// The bytes that can start a tag test: a step on any other byte takes it and
// leaves nothing behind.
class Initials {
 public:
  constexpr explicit Initials(std::string_view letters) {
    for (char c : letters) Add(c);
  }
  constexpr void Add(char c) { starts_[static_cast<unsigned char>(c)] = true; }
  bool Starts(char c) const { return starts_[static_cast<unsigned char>(c)]; }
  // Where the first byte of `bytes` that starts a test stands; its size when none does.
  std::size_t FirstIn(std::string_view bytes) const {
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t at = 0;
    while (at < size && !starts_[data[at]]) ++at;
    return at;
  }

 private:
  bool starts_[256] = {};
};

// The bytes a recognition step has read of its tag, at most 255 as any text; held
// in place, since every step starts one and most hold only a key.
class TagText {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  char operator[](std::size_t at) const { return bytes_[at]; }
  void clear() { size_ = 0; }
  void push_back(char c) {
    if (size_ < kMaxText) bytes_[size_++] = c;
  }
  // What would go beyond 255 bytes is dropped.
  void append(std::string_view tail) {
    const std::size_t count = tail.size() < kMaxText - size_ ? tail.size() : kMaxText - size_;
    std::memcpy(bytes_ + size_, tail.data(), count);
    size_ += count;
  }
  TagText& operator=(std::string_view text) {
    size_ = 0;
    append(text);
    return *this;
  }
  std::string_view view() const { return std::string_view(bytes_, size_); }
  operator std::string_view() const { return view(); }
  friend bool operator==(const TagText& text, std::string_view other) { return text.view() == other; }
  friend bool operator!=(const TagText& text, std::string_view other) { return text.view() != other; }

 private:
  char bytes_[kMaxText];
  std::size_t size_ = 0;
};

struct TagScanner {
  ByteReader source;
  char CurrentChar = 0;
  TagText TagBuffer;

  // Opened for reading only: nothing is ever written to the source.
  void Open(std::string_view name) { source.Open(name, Access::kRead); }
  void Close() { source.Close(); }
  void Reopen() { source.Rewind(); }
  bool AtEnd() { return source.AtEnd(); }

  // Step 1 of a recognition step: the next byte into CurrentChar, an empty buffer.
  void BeginStep();
  // Runs the steps whose byte is none of `initials` (they only take it), then
  // BeginStep on the next one that is; false at the end of the file. The same as
  // testing AtEnd and calling BeginStep and the tests until then.
  bool BeginNextStep(const Initials& initials) {
    for (;;) {
      const std::string_view run = source.Buffered();
      if (run.empty()) return false;
      const std::size_t at = initials.FirstIn(run);
      if (at < run.size()) {
        source.Skip(at + 1);
        CurrentChar = run[at];
        TagBuffer.clear();
        return true;
      }
      source.Skip(run.size());
    }
  }

  // CurrentChar and the next three bytes into the buffer; false when the file
  // ends first (the tag is then cut off and must not be captured).
  bool ReadTagKey() {
    const std::string_view run = source.Buffered();
    if (run.size() < 3 || TagBuffer.size() + 4 > kMaxText) return ReadTagKeyByBytes();
    const char key[4] = {CurrentChar, run[0], run[1], run[2]};
    TagBuffer.append(std::string_view(key, 4));
    CurrentChar = run[2];
    source.Skip(3);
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

  // True when the buffer holds exactly the four letters of `key`.
  bool KeyIs(const char* key) const {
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
  bool ReadTagKeyByBytes();
  bool TakeThrough(char last, bool keepLast, bool keep);
  bool NextChar() {
    if (source.Next(CurrentChar)) return true;
    CurrentChar = '\0';
    return false;
  }
};

// The texts of the last tags the scoring tests met. None is cleared between
// games, so a game that lacks a tag keeps the earlier game's value.
struct GameTags {
  Text eventText = "nil";  // the first Event tag's name, blank and quoted value
  Text boardText;
  Text declarerText;
  Text contractText;
  Text resultText;
  Text scoreText;          // North-South, at most five characters
  Text lead = "  ";        // the card led
  Text southName;          // the South tag that wrote the file heading
};

// The Event tag is sought while the event text is "nil".
inline bool EventSought(const GameTags& tags) {
  const Text& event = tags.eventText;
  return event.size() == 3 && event[0] == 'n' && event[1] == 'i' && event[2] == 'l';
}

// The tests of one recognition step, in their fixed order: Board, Event (while
// it is sought), Declarer, Contract, Result, Play, and South or Score, whose one
// key is compared with both. The buffer is shared and each test looks at
// CurrentChar as the tests before it left it, so an initial inside a failed key
// starts a later test. What differs between the programs is asked of `program`:
//   bool BoardTag()               at a Board tag, before its value; false stops the scan
//   void PlayTag(TagScanner&)     at a Play tag: the lead taken and the game recorded
//   bool BeforeFirstGame()        whether the South tag may write the file heading
//   void FileHeading()            the heading, the South name taken
//   void ScoreTag(TagScanner&)    at a key "Scor" (a Scoring tag too): the score text
// False when the scan stops.
enum class ScoringTest : unsigned char {
  kNone, kBoard, kEvent, kDeclarer, kContract, kResult, kPlay, kSouthOrScore
};
// The key each test wants ("Scor" too for South or Score), and the test each byte
// starts: the one whose key begins with it.
struct ScoringTests {
  const char* key[8] = {"", "Boar", "Even", "Decl", "Cont", "Resu", "Play", "Sout"};
  ScoringTest of[256] = {};
  constexpr ScoringTests() {
    for (int t = 1; t < 8; ++t) of[static_cast<unsigned char>(key[t][0])] = static_cast<ScoringTest>(t);
  }
};
inline constexpr ScoringTests kScoringTests;

template <class Program>
bool TestScoringTags(TagScanner& pbn, GameTags& tags, Program& program) {
  // Each initial starts one test, so after a test only a later one can start at
  // CurrentChar: the step ends when none does. Most keys are no tag's (a card of
  // the play, a word of a name); only a key that is one goes on to its tag.
  ScoringTest passed = ScoringTest::kNone;
  for (;;) {
    const ScoringTest test = kScoringTests.of[static_cast<unsigned char>(pbn.CurrentChar)];
    if (test <= passed) return true;
    passed = test;
    if (test == ScoringTest::kEvent && !EventSought(tags)) continue;
    if (!pbn.ReadTagKey()) continue;
    const bool scoreKey = test == ScoringTest::kSouthOrScore && pbn.KeyIs("Scor");
    if (!scoreKey && !pbn.KeyIs(kScoringTests.key[static_cast<int>(test)])) continue;
    switch (test) {
      case ScoringTest::kBoard:
        // The rest of a Board tag is read before it counts: one cut off by the end
        // of the file is not counted.
        if (pbn.ReadTagRest()) {
          if (!program.BoardTag()) return false;
          tags.boardText = pbn.TakeQuotedValue();
        }
        break;
      case ScoringTest::kEvent: {
        Text event;
        if (pbn.TakeTagText(event)) tags.eventText = event;
        break;
      }
      case ScoringTest::kDeclarer:
        if (pbn.ReadTagRest()) tags.declarerText = pbn.TakeQuotedValue();
        break;
      case ScoringTest::kContract:
        if (pbn.ReadTagRest()) tags.contractText = pbn.TakeQuotedValue();
        break;
      case ScoringTest::kResult:
        if (pbn.ReadTagRest()) tags.resultText = pbn.TakeQuotedValue();
        break;
      case ScoringTest::kPlay:
        // A Play tag cut off by the end of the file still records its game.
        program.PlayTag(pbn);
        break;
      case ScoringTest::kSouthOrScore:
        if (scoreKey) {
          program.ScoreTag(pbn);
        } else if (program.BeforeFirstGame() && tags.boardText == "1" && pbn.ReadTagRest()) {
          tags.southName = pbn.TakeQuotedValue();
          program.FileHeading();
        }
        break;
      case ScoringTest::kNone:
        break;
    }
  }
}

// The initials of the tests above, with and without the Event test.
constexpr Initials ScoringInitials(bool withEvent) {
  Initials initials("");
  for (int t = 1; t < 8; ++t)
    if (withEvent || static_cast<ScoringTest>(t) != ScoringTest::kEvent) initials.Add(kScoringTests.key[t][0]);
  return initials;
}
inline constexpr Initials kScoringInitials = ScoringInitials(true);
inline constexpr Initials kScoringInitialsAfterEvent = ScoringInitials(false);

// Recognition steps with the scoring tests to the end of the PBN file; false when
// the scan stops early.
template <class Program>
bool ScanScoringTags(TagScanner& pbn, GameTags& tags, Program& program) {
  while (pbn.BeginNextStep(EventSought(tags) ? kScoringInitials : kScoringInitialsAfterEvent))
    if (!TestScoringTags(pbn, tags, program)) return false;
  return true;
}

}  // namespace krokit
