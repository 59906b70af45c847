#include "mergeboards/index.h"

#include <algorithm>

#include "common/base/numbers.h"

namespace krokit::mergeboards {

namespace {

// A game text is some hundred bytes: one this long or longer is read line by line.
constexpr std::size_t kLookAhead = 1 << 16;

std::size_t LineStartOf(std::string_view bytes, std::size_t at) {
  const std::size_t before = at == 0 ? kNotFound : bytes.rfind('\n', at - 1);
  return before == kNotFound ? 0 : before + 1;
}

// The "[" of the first tag named `name` in `bytes` from `from` on; kNotFound when
// none. A name that runs to the end of `bytes` counts: its line is not whole in them.
std::size_t FindTag(std::string_view bytes, std::string_view name, std::size_t from) {
  // Sought by the name, which a PBN text holds mostly in that tag alone.
  for (std::size_t at = bytes.find(name, from + 1); at != kNotFound; at = bytes.find(name, at + 1)) {
    const std::size_t after = at + name.size();
    if (bytes[at - 1] == '[' && (after >= bytes.size() || !IsTagNameChar(bytes[after]))) return at - 1;
  }
  return kNotFound;
}

// The end of the first line of `bytes` holding an Event tag, past its LF; kNotFound
// when none ends in them.
std::size_t EventLineEnd(std::string_view bytes, std::size_t& event) {
  event = FindTag(bytes, "Event", 0);
  const std::size_t lf = event == kNotFound ? kNotFound : bytes.find('\n', event);
  return lf == kNotFound ? kNotFound : lf + 1;
}

// A text of clean lines that ends with an event line within the look-ahead, taken
// in one piece: its first Event tag ends it, its Board tags and braces tell the rest.
// Measured against reading every text line by line: mergeboards on generated
// tables, one core, 10 MB 0.075 -> 0.025 s (3.0x), 1 MB 1.75x.
bool ScanCleanText(TextReader& file, GameText& text, const BoardLineTest& boardTest) {
  // What is read already nearly always holds the whole text; else one more read.
  std::string_view rest = file.Buffered();
  std::size_t event = kNotFound;
  std::size_t end = EventLineEnd(rest, event);
  if (end == kNotFound) {
    rest = file.Ahead(kLookAhead);
    end = EventLineEnd(rest, event);
    if (end == kNotFound) return false;
  }
  const std::string_view bytes = rest.substr(0, end);
  const std::size_t lines = CleanLineCount(bytes);
  if (lines == kNotCleanLines) return false;
  for (std::size_t board = FindTag(bytes, "Board", 0); board != kNotFound;
       board = FindTag(bytes, "Board", board)) {
    const std::size_t start = LineStartOf(bytes, board);
    const std::size_t lineEnd = bytes.find('\r', board);
    const std::string_view line = bytes.substr(start, lineEnd - start);
    if (boardTest) boardTest(line);
    text.hasBoard = true;
    text.board = BoardNumberOf(line);
    board = lineEnd;
  }
  text.clean = true;
  text.lines = static_cast<long long>(lines);
  text.effect = EffectOf(bytes);
  text.lastLine = text.offset + static_cast<long long>(LineStartOf(bytes, event));
  text.end = text.offset + static_cast<long long>(bytes.size());
  file.Seek(text.end);
  return true;
}

}  // namespace

Board BoardNumberOf(std::string_view line) {
  const std::size_t open = line.find('"');
  if (open == kNotFound) return 0;
  const std::size_t close = line.find('"', open + 1);
  if (close == kNotFound) return 0;
  return Int32OfText(line.substr(open + 1, close - open - 1));
}

FlagEffect EffectOf(std::string_view lines) {
  bool fromClear = false, fromSet = true;
  const auto ignore = [](std::string_view) {};
  DropCommentary(lines, fromClear, ignore);
  DropCommentary(lines, fromSet, ignore);
  return static_cast<FlagEffect>((fromClear ? 1 : 0) | (fromSet ? 2 : 0));
}

GameStart GameStartOf(TextReader& file) {
  bool boards = false;
  while (!file.AtEnd()) {
    const Text line = file.ReadLine();
    if (IsEventLine(line)) return GameStart::kEvent;
    boards = boards || IsBoardLine(line);
  }
  return boards ? GameStart::kBoard : GameStart::kNone;
}

namespace {

void TakeLine(GameText& text, std::string_view line, const BoardLineTest& boardTest) {
  ++text.lines;
  if (IsBoardLine(line)) {
    text.hasBoard = true;
    text.board = BoardNumberOf(line);
    if (boardTest) boardTest(line);
  }
  text.effect = InSequence(text.effect, EffectOf(line));
}

// A text of a Board-begun file: from its Board line up to the next one or the end.
void ScanBoardText(TextReader& file, GameText& text, bool header, const BoardLineTest& boardTest) {
  while (!file.AtEnd()) {
    const long long at = file.Offset();
    const Text line = file.ReadLine();
    if ((header || text.lines > 0) && IsBoardLine(line)) {
      file.Seek(at);
      break;
    }
    text.lastLine = at;
    TakeLine(text, line, boardTest);
  }
}

}  // namespace

GameText ScanGameText(TextReader& file, GameStart start, bool header, const BoardLineTest& boardTest) {
  GameText text;
  text.offset = file.Offset();
  if (start == GameStart::kBoard) {
    text.lastLine = text.offset;
    ScanBoardText(file, text, header, boardTest);
    text.end = file.Offset();
    return text;
  }
  if (ScanCleanText(file, text, boardTest)) return text;
  bool event = false;
  do {
    text.lastLine = file.Offset();
    const Text line = file.ReadLine();
    event = IsEventLine(line);
    TakeLine(text, line, boardTest);
  } while (!event && !file.AtEnd());
  text.end = file.Offset();
  return text;
}

void TextIndex::IndexNextText(TextReader& file) {
  file.Seek(next_);
  const GameText text = ScanGameText(file, start_, texts_.empty());
  texts_.push_back({text.offset, running_, text.clean});
  if (text.hasBoard) {
    const FirstText first{text.board, texts_.size() - 1};
    if (firstWithBoard_.empty() || firstWithBoard_.back().board < text.board) {
      firstWithBoard_.push_back(first);
    } else {
      const auto at = std::lower_bound(firstWithBoard_.begin(), firstWithBoard_.end(), text.board, BoardBefore);
      if (at->board != text.board) firstWithBoard_.insert(at, first);
    }
  }
  running_ = InSequence(running_, text.effect);
  next_ = text.end;
  // As the described search: a file at its end after a text has no further text.
  complete_ = file.AtEnd();
}

std::size_t TextIndex::FirstIndexed(Board board) const {
  const auto at = std::lower_bound(firstWithBoard_.begin(), firstWithBoard_.end(), board, BoardBefore);
  return at != firstWithBoard_.end() && at->board == board ? at->text : kNoText;
}

std::size_t TextIndex::Find(TextReader& file, Board board) {
  while (FirstIndexed(board) == kNoText && !complete_) IndexNextText(file);
  return FirstIndexed(board);
}

}  // namespace krokit::mergeboards
