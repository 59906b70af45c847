#pragma once
// What the game texts of a PBN file hold, learnt in one reading: where each lies,
// the number of its last Board line, and what it does to the in-commentary flag.
// With these a fetch goes straight to the text it copies.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "lines.h"

namespace krokit::mergeboards {

// What a game text does to the in-commentary flag, as a function of the flag at its
// start: bit 0 the flag after it when it starts clear, bit 1 when it starts set.
// The last line holding a brace decides, so a text keeps, clears or sets the flag.
using FlagEffect = std::uint8_t;
constexpr FlagEffect kKeepsFlag = 0b10;
constexpr FlagEffect kClearsFlag = 0b00;
constexpr FlagEffect kSetsFlag = 0b11;

inline bool FlagAfter(FlagEffect effect, bool flag) { return (effect >> (flag ? 1 : 0)) & 1; }
// `second` after `first`.
inline FlagEffect Then(FlagEffect first, FlagEffect second) {
  return static_cast<FlagEffect>((FlagAfter(second, FlagAfter(first, false)) ? 1 : 0) |
                                 (FlagAfter(second, FlagAfter(first, true)) ? 2 : 0));
}

// The value between the first two double quotes (gametext.cpp).
std::int16_t BoardNumberOf(std::string_view line);

struct TextFacts {
  std::uint64_t offset = 0;  // its first byte
  std::uint64_t end = 0;     // past its last byte (a Ctrl-Z or the end after the last text)
  std::uint64_t lastLine = 0;  // where its last line begins
  // Every line stands as its text and CR LF, so the bytes are the lines as written.
  bool clean = true;
  bool hasBoard = false;
  std::int16_t board = 0;  // BoardNumberOf its last line holding "Board"
  FlagEffect effect = kKeepsFlag;
};

// Applied to every line holding "Board", in order.
using BoardLineTest = std::function<void(std::string_view line)>;

// Reads one game text as ReadGameText cuts it (through the next event line, or to
// the end; at the end one empty line).
TextFacts ScanGameText(LineFile& file, const BoardLineTest& boardTest = {});

// The game texts of one file, indexed as far as the fetches so far needed: a file
// read as SeekBoard reads it, from its start until its end.
class TextIndex {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // The first text whose last Board line holds `board` (the one SeekBoard stops
  // at); kNone when the file holds none, the whole file then indexed.
  std::size_t Find(LineFile& file, std::int16_t board);
  // The same as far as the file is indexed: kNone where it does not tell yet.
  std::size_t Known(std::int16_t board) const {
    const std::size_t word = static_cast<std::uint16_t>(board);
    return word < firstWithBoard_.size() ? firstWithBoard_[word] : kNone;
  }
  bool Complete() const { return complete_; }
  // Where the next text to index begins, and the facts of that text taken in
  // (`atEnd`: the file was at its end after it).
  std::uint64_t Next() const { return next_; }
  void Record(const TextFacts& facts, bool atEnd);

  std::size_t Count() const { return texts_.size(); }
  std::uint64_t OffsetOf(std::size_t text) const { return texts_[text].offset; }
  std::uint64_t EndOf(std::size_t text) const {
    return text + 1 < texts_.size() ? texts_[text + 1].offset : next_;
  }
  bool IsClean(std::size_t text) const { return texts_[text].clean; }
  // The flag at the start of `text` (Count() once complete: after the last one),
  // given the flag at the start of the file.
  bool FlagBefore(std::size_t text, bool atFileStart) const {
    return FlagAfter(EffectBefore(text), atFileStart);
  }
  FlagEffect EffectBefore(std::size_t text) const {
    return text < texts_.size() ? texts_[text].before : running_;
  }

 private:
  struct Entry {
    std::uint64_t offset;
    FlagEffect before;  // the texts before it, together
    bool clean;
  };
  void IndexNextText(LineFile& file);

  std::vector<Entry> texts_;
  // By the board number as a 16-bit word; kNone where no text has it yet.
  std::vector<std::size_t> firstWithBoard_;
  std::uint64_t next_ = 0;  // where the next text to index begins
  FlagEffect running_ = kKeepsFlag;
  bool complete_ = false;
};

}  // namespace krokit::mergeboards
