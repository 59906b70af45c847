#include "index.h"

#include <algorithm>

#include "common/text.h"

namespace krokit::mergeboards {

namespace {

constexpr std::size_t kNo = std::string_view::npos;

std::size_t LineStartOf(std::string_view bytes, std::size_t at) {
  std::size_t before = at == 0 ? kNo : bytes.rfind('\n', at - 1);
  return before == kNo ? 0 : before + 1;
}

// What one pass over a text's bytes learns: whether its lines are clean, and where
// its last braces stand.
struct Bytes {
  bool clean = false;
  std::size_t lastOpen = kNo;
  std::size_t lastClose = kNo;
};

// `bytes` begin at a line start and end with an LF. Clean: lines that each end with
// CR LF and hold at most 255 characters, with no Ctrl-Z, so TextReader gives them
// back as they stand.
Bytes ScanBytes(std::string_view bytes) {
  Bytes seen;
  const char* data = bytes.data();
  const std::size_t size = bytes.size();
  std::size_t lineStart = 0;
  for (std::size_t at = 0; at < size; ++at) {
    const char c = data[at];
    if (c == '\x1a') return seen;
    if (c == '\r' && (at + 1 >= size || data[at + 1] != '\n')) return seen;
    if (c == '\n') {
      if (at == 0 || data[at - 1] != '\r' || at - lineStart > kMaxText + 1) return seen;
      lineStart = at + 1;
    }
    if (c == '{') seen.lastOpen = at;
    if (c == '}') seen.lastClose = at;
  }
  seen.clean = true;
  return seen;
}

// The first "Event": found by its "v", which PBN tags seldom hold, where "E" is common.
std::size_t FindEvent(std::string_view bytes) {
  for (std::size_t v = bytes.find('v', 1); v != kNo; v = bytes.find('v', v + 1)) {
    if (bytes[v - 1] == 'E' && bytes.compare(v + 1, 3, "ent") == 0) return v - 1;
  }
  return kNo;
}

// A text of clean lines that ends with an event line within the buffer, taken in one
// piece: its first "Event" ends it, its last "Board" and last brace tell the rest.
bool ScanCleanText(LineFile& file, TextFacts& facts, const BoardLineTest& boardTest) {
  const std::string_view rest = file.Buffered();
  const std::size_t event = FindEvent(rest);
  if (event == kNo) return false;
  const std::size_t lf = rest.find('\n', event);
  if (lf == kNo) return false;
  const std::string_view bytes = rest.substr(0, lf + 1);
  const Bytes seen = ScanBytes(bytes);
  if (!seen.clean) return false;
  const auto lineAt = [&bytes](std::size_t start) {
    return bytes.substr(start, bytes.find('\r', start) - start);
  };
  std::size_t boardLine = kNo;
  for (std::size_t board = bytes.find("Board"); board != kNo; board = bytes.find("Board", board + 1)) {
    const std::size_t start = LineStartOf(bytes, board);
    if (start == boardLine) continue;
    boardLine = start;
    if (boardTest) boardTest(lineAt(start));
  }
  if (boardLine != kNo) {
    facts.hasBoard = true;
    facts.board = BoardNumberOf(lineAt(boardLine));
  }
  const std::size_t open = seen.lastOpen, close = seen.lastClose;
  if (open != kNo || close != kNo) {
    const std::size_t last = open == kNo ? close : close == kNo ? open : std::max(open, close);
    // The last line holding a brace decides: a "}" on it clears the flag.
    facts.effect = close != kNo && close >= LineStartOf(bytes, last) ? kClearsFlag : kSetsFlag;
  }
  facts.lastLine = facts.offset + LineStartOf(bytes, event);
  facts.end = facts.offset + bytes.size();
  file.Seek(facts.end);
  return true;
}

}  // namespace

TextFacts ScanGameText(LineFile& file, const BoardLineTest& boardTest) {
  TextFacts facts;
  facts.offset = file.Offset();
  file.Keep(facts.offset);
  if (ScanCleanText(file, facts, boardTest)) return facts;
  bool event = false;
  do {
    facts.lastLine = file.Offset();
    const Line line = file.ReadLine();
    event = IsEventText(line);
    facts.clean = facts.clean && line.clean;
    if (IsBoardText(line)) {
      facts.hasBoard = true;
      facts.board = BoardNumberOf(line.text);
      if (boardTest) boardTest(line.text);
    }
    if (line.marks & kClosesBrace)
      facts.effect = kClearsFlag;
    else if (line.marks & kOpensBrace)
      facts.effect = kSetsFlag;
  } while (!event && !file.AtEnd());
  facts.end = file.Offset();
  return facts;
}

void TextIndex::IndexNextText(LineFile& file) {
  file.Seek(next_);
  const TextFacts facts = ScanGameText(file);
  Record(facts, file.AtEnd());
}

void TextIndex::Record(const TextFacts& facts, bool atEnd) {
  texts_.push_back({facts.offset, running_, facts.clean});
  if (facts.hasBoard) {
    const std::size_t word = static_cast<std::uint16_t>(facts.board);
    if (word >= firstWithBoard_.size()) firstWithBoard_.resize(word + 1, kNone);
    if (firstWithBoard_[word] == kNone) firstWithBoard_[word] = texts_.size() - 1;
  }
  running_ = Then(running_, facts.effect);
  next_ = facts.end;
  // As SeekBoard's loop: a file at its end after a text has no further text.
  complete_ = atEnd;
}

std::size_t TextIndex::Find(LineFile& file, std::int16_t board) {
  while (Known(board) == kNone && !complete_) IndexNextText(file);
  return Known(board);
}

}  // namespace krokit::mergeboards
