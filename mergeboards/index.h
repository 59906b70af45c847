#pragma once
// What the game texts of a PBN file hold, learnt in one reading: where each lies,
// the number of its last Board line, and what it does to the in-commentary flag.
// With these a fetch goes straight to the text it copies.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "common/base/pbntag.h"
#include "common/base/text.h"
#include "common/dos/textfile.h"

namespace krokit::mergeboards {

// A line holding an Event tag begins a game, in commentary too; EventDate is
// another tag. A line holding a Board tag is tested for the board's number.
inline bool IsEventLine(std::string_view line) { return HoldsTag(line, "Event"); }
inline bool IsBoardLine(std::string_view line) { return HoldsTag(line, "Board"); }

// Where a file's games begin: at its Event tag lines, or, in a file without Event
// tags (a hand record), at its Board tag lines. A game text of an Event-begun file
// ends with the next game's Event line, as the described merge cuts it; one of a
// Board-begun file begins with its own Board line and ends before the next one,
// so that every game keeps the number it was played under. A file with neither
// tag holds no game: it reads as all header either way.
enum class GameStart { kEvent, kBoard, kNone };

// The rule of the file read from where the reader stands.
GameStart GameStartOf(TextReader& file);

// A position in a text that no search found.
inline constexpr std::size_t kNotFound = std::string_view::npos;

// A board number: held wider than the described 16 bits, so that no count of
// boards wraps and boards above 32767 are found like the others.
using Board = std::int32_t;

// The value between the first two double quotes, in IntOfText's form.
Board BoardNumberOf(std::string_view line);

// The commentary rule: a line holding "{" sets the flag before it is written, so
// it is dropped; a line holding "}" clears the flag after it. `lines` are one line
// (maybe empty) or lines each ended by an LF; `keep` gets each run of the lines
// kept, in order, with their ends. The flag is left as the last line leaves it.
template <class Keep>
void DropCommentary(std::string_view lines, bool& inCommentary, Keep&& keep) {
  if (lines.empty()) {
    if (!inCommentary) keep(lines);
    return;
  }
  std::size_t at = 0;
  while (at < lines.size()) {
    if (!inCommentary) {
      const std::size_t open = lines.find('{', at);
      const std::size_t lineBefore = open == kNotFound ? kNotFound : lines.rfind('\n', open);
      const std::size_t kept = open == kNotFound         ? lines.size()
                               : lineBefore == kNotFound ? 0
                                                         : lineBefore + 1;
      if (kept > at) keep(lines.substr(at, kept - at));
      if (open == kNotFound) return;
      at = kept;
      inCommentary = true;
    }
    // From the line that set the flag, or the first: the next line holding "}".
    const std::size_t close = lines.find('}', at);
    if (close == kNotFound) return;
    const std::size_t end = lines.find('\n', close);
    at = end == kNotFound ? lines.size() : end + 1;
    inCommentary = false;
  }
}

// What a game text does to the in-commentary flag, as a function of the flag at its
// start: bit 0 the flag after it when it starts clear, bit 1 when it starts set.
using FlagEffect = std::uint8_t;
constexpr FlagEffect kKeepsFlag = 0b10;

inline bool FlagAfter(FlagEffect effect, bool flag) { return (effect >> (flag ? 1 : 0)) & 1; }
// What `first` and then `second` do to the flag.
inline FlagEffect InSequence(FlagEffect first, FlagEffect second) {
  return static_cast<FlagEffect>((FlagAfter(second, FlagAfter(first, false)) ? 1 : 0) |
                                 (FlagAfter(second, FlagAfter(first, true)) ? 2 : 0));
}
// What `lines` (as DropCommentary takes them) do to the flag.
FlagEffect EffectOf(std::string_view lines);

// One game text of a file: the lines through the next one holding "Event", or to
// the end (at the end: one empty line).
struct GameText {
  long long offset = 0;    // its first byte
  long long end = 0;       // past its last line's end (at a Ctrl-Z: the Ctrl-Z)
  long long lastLine = 0;  // where its last line begins
  long long lines = 0;
  // Its bytes are its lines as written (CleanLineCount), so they are copied as they stand.
  bool clean = false;
  bool hasBoard = false;
  Board board = 0;  // BoardNumberOf its last line holding "Board"
  FlagEffect effect = kKeepsFlag;
};

// Applied to every line holding "Board", in order.
using BoardLineTest = std::function<void(std::string_view line)>;

// Reads the game text at the reader's offset, leaving the reader after it. In a
// Board-begun file the `header` text is the lines before the first Board line
// (maybe none).
GameText ScanGameText(TextReader& file, GameStart start, bool header,
                      const BoardLineTest& boardTest = {});

// The game texts of one file, indexed as far as the fetches so far needed: a file
// read as the described merge reads it, from its start until its end.
class TextIndex {
 public:
  static constexpr std::size_t kNoText = static_cast<std::size_t>(-1);

  explicit TextIndex(GameStart start = GameStart::kEvent) : start_(start) {}

  // The first text whose last Board line holds `board`; kNoText when the file holds
  // none, the whole file then indexed.
  std::size_t Find(TextReader& file, Board board);

  std::size_t Count() const { return texts_.size(); }
  long long OffsetOf(std::size_t text) const { return texts_[text].offset; }
  long long EndOf(std::size_t text) const {
    return text + 1 < texts_.size() ? texts_[text + 1].offset : next_;
  }
  bool IsClean(std::size_t text) const { return texts_[text].clean; }
  // What the texts before `text` (all of them from Count() on) do to the flag.
  FlagEffect EffectBefore(std::size_t text) const {
    return text < texts_.size() ? texts_[text].before : running_;
  }

 private:
  struct Entry {
    long long offset;
    FlagEffect before;  // the texts before it, together
    bool clean;
  };
  struct FirstText {
    Board board;
    std::size_t text;
  };
  static bool BoardBefore(const FirstText& first, Board board) { return first.board < board; }
  // The first text indexed so far whose last Board line holds `board`; kNoText when
  // none is yet.
  std::size_t FirstIndexed(Board board) const;
  void IndexNextText(TextReader& file);

  GameStart start_;
  std::vector<Entry> texts_;
  // The first text of each board number met so far, sorted by board (a file's
  // boards mostly come in order, so each is mostly added at the end).
  std::vector<FirstText> firstWithBoard_;
  long long next_ = 0;  // where the next text to index begins
  FlagEffect running_ = kKeepsFlag;
  bool complete_ = false;
};

}  // namespace krokit::mergeboards
