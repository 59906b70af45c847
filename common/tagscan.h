#pragma once
// The character scanner of the scoring programs. A PBN file is read one byte at a
// time; a tag is recognised by the first four letters of its name, starting at the
// byte that equals its initial, and its value is taken from the bytes that follow.
// The end of the file ends the scan: a tag cut off by it is not captured.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "common/bytefile.h"
#include "common/text.h"

namespace krokit {

// The tag tests of a recognition step in their fixed order, by initial, and the
// keys each of them wants. A test whose initial is the byte at hand reads a key
// of four bytes and leaves its last byte at hand for the tests after it; only
// the first key read in a step can be one a test wants (the buffer then holds
// more than four bytes).
class TagChain {
 public:
  // `order`: the initials in test order; `keys`: the wanted keys, each under the
  // test of its initial.
  TagChain(std::string_view order, std::initializer_list<std::string_view> keys);

  const ByteSet& initials() const { return initials_; }
  // 1 for the first test's initial, 2 for the second's...; 0 for no initial.
  int Rank(char c) const { return rank_[static_cast<unsigned char>(c)]; }
  // Whether the test of `rank` wants the key of the four bytes at `key`.
  bool Wants(int rank, const char* key) const {
    std::uint32_t value;
    std::memcpy(&value, key, sizeof value);
    const std::uint32_t* wanted = wanted_[rank];
    return value == wanted[0] || value == wanted[1];
  }
  // Bytes a step of dead tests can take at most: a key, then three for each later test.
  std::size_t Reach() const { return 4 + 3 * (initials_.count - 1); }

 private:
  static constexpr std::size_t kMaxTests = 8;
  ByteSet initials_;
  std::uint8_t rank_[256] = {};
  // Up to two wanted keys per test; an unused one is 0, which no key of letters is.
  std::uint32_t wanted_[kMaxTests + 1][2] = {};
};

// The tag tests of results and impscore: Board, Event (only while it is sought),
// Declarer, Contract, Result, Play, and South or Score.
const TagChain& ScoringTagTests(bool eventSought);

// The Event tag is sought while the event text is "nil": asked at every step.
inline bool EventSought(const Text& eventText) {
  return eventText.size() == 3 && eventText[0] == 'n' && eventText[1] == 'i' &&
         eventText[2] == 'l';
}

// The texts of the last tags the scoring tests met; none is cleared between
// games, so a missing tag keeps the earlier value.
struct TagTexts {
  Text eventText = "nil";
  Text boardText;
  Text declarerText;
  Text contractText;
  Text resultText;
  Text scoreText;
  Text lead = "  ";
  Text southName;

  // The texts a game is scored and written with, field by field: cheaper than
  // the three moves of std::swap.
  void SwapGameTexts(TagTexts& other) {
    boardText.swap(other.boardText);
    declarerText.swap(other.declarerText);
    contractText.swap(other.contractText);
    resultText.swap(other.resultText);
    scoreText.swap(other.scoreText);
    lead.swap(other.lead);
  }
  void Swap(TagTexts& other) {
    SwapGameTexts(other);
    eventText.swap(other.eventText);
    southName.swap(other.southName);
  }
};

// Whether two scans stand alike as far as their texts go.
inline bool SameTexts(const TagTexts& a, const TagTexts& b) {
  return a.boardText == b.boardText && a.scoreText == b.scoreText &&
         a.contractText == b.contractText && a.declarerText == b.declarerText &&
         a.resultText == b.resultText && a.lead == b.lead && a.eventText == b.eventText &&
         a.southName == b.southName;
}

struct TagScanner {
  static constexpr long long kNoLimit = 1LL << 62;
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

  // Runs the recognition steps none of whose tests can capture (those whose byte
  // is no initial, and those whose first key is none that `chain` wants: they
  // take their bytes and leave nothing behind) and begins the next one that may,
  // the same as testing AtEnd and calling BeginStep and the tests until then.
  // A step near the end of what is buffered is begun as it stands, for the
  // caller's tests to run. False at the end of the file, and where the next step
  // would begin at `limit` (a file offset) or beyond.
  bool NextLiveStep(const TagChain& chain, long long limit = kNoLimit) {
    TagBuffer.clear();
    for (;;) {
      const std::string_view run = source.Buffered();
      const long long room = limit - source.Position();
      if (run.empty() || room <= 0) return false;
      const char* data = run.data();
      const std::size_t size =
          static_cast<unsigned long long>(room) < run.size() ? static_cast<std::size_t>(room)
                                                             : run.size();
      std::size_t at = 0;
      // The initials of the 64 bytes from `base`, while `at` is among them.
      std::size_t base = 0;
      std::uint64_t mask = 0;
      bool masked = false;
      for (;;) {
        if (!masked || at - base >= 64) {
          masked = at + 64 <= size;
          if (masked) {
            base = at;
            mask = MatchMask64(data + base, chain.initials());
          }
        }
        if (masked) {
          const std::uint64_t ahead = mask >> (at - base) << (at - base);
          if (ahead == 0) {
            at = base + 64;
            masked = false;
            continue;
          }
          at = base + static_cast<std::size_t>(__builtin_ctzll(ahead));
        } else {
          at = FindAny(data, at, size, chain.initials());
          if (at == size) break;
        }
        int rank = chain.Rank(data[at]);
        if (size - at <= chain.Reach() + 1 || chain.Wants(rank, data + at)) {
          CurrentChar = data[at];
          source.Skip(at + 1);
          return true;
        }
        std::size_t end = at + 4;
        for (int next = chain.Rank(data[end - 1]); next > rank; next = chain.Rank(data[end - 1])) {
          rank = next;
          end += 3;
        }
        at = end;
      }
      source.Skip(size);
    }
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
