#include "common/dosfs.h"
#include "merge.h"

namespace krokit::mergeboards {

namespace {

// Up to this many other files stay open from one fetch to the next; with more, each
// is opened for every fetch, as the plain way does, to stay within the open files.
constexpr std::size_t kKeptOpen = 64;

// What a fetch reads of an index for one board.
struct TextSpot {
  std::size_t found = TextIndex::kNone;  // the board's text, kNone when the file has none
  std::size_t text = 0;                  // `found`, or the file's last text
  std::uint64_t offset = 0;              // where `found` lies
  std::uint64_t end = 0;
  bool clean = false;
  FlagEffect before = kKeepsFlag;  // what the texts before `text` do to the flag
  FlagEffect through = kKeepsFlag; // and the texts through it
};

void ListOthers(MergeState& state) {
  for (const std::string& listed : ListFiles(state.directory, "*.pbn")) {
    std::string name = state.directory + listed;
    // By identity, not by name: the input may be typed in other letters or linked.
    if (SameFile(name, state.firstArgument)) continue;
    state.others.push_back(OtherFile{std::move(name), {}, {}});
  }
  state.othersListed = true;
}

// The spot of `board` in the other file, indexed as far as needed.
TextSpot SpotIn(OtherFile& other, std::int16_t board) {
  const TextIndex& index = other.index;
  TextSpot spot;
  spot.found = other.index.Find(other.file, board);
  // Every text read and none holds the board: the last one counts.
  spot.text = spot.found == TextIndex::kNone ? index.Count() - 1 : spot.found;
  if (spot.found != TextIndex::kNone) {
    spot.offset = index.OffsetOf(spot.found);
    spot.end = index.EndOf(spot.found);
    spot.clean = index.IsClean(spot.found);
  }
  spot.before = index.EffectBefore(spot.text);
  spot.through = index.EffectBefore(spot.text + 1);
  return spot;
}

// The line before `at`'s line ends, or 0: where `at`'s line begins.
std::size_t LineStart(std::string_view bytes, std::size_t at) {
  std::size_t before = bytes.rfind('\n', at);
  return before == std::string_view::npos ? 0 : before + 1;
}

// The last line of `bytes`, whose lines all end with CR LF.
std::string_view LastLine(std::string_view bytes) {
  std::size_t start = LineStart(bytes, bytes.size() - 2);
  return bytes.substr(start, bytes.size() - 2 - start);
}

// A clean text in one piece: the kept stretches go out whole.
bool CopyClean(std::string_view bytes, bool inCommentary, TextWriter& target, Text* currentLine) {
  bool wrote = false;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (!inCommentary) {
      std::size_t open = bytes.find('{', at);
      std::size_t kept = open == std::string_view::npos ? bytes.size() : LineStart(bytes, open);
      if (kept > at) {
        target.Write(bytes.substr(at, kept - at));
        if (currentLine) currentLine->assign(LastLine(bytes.substr(at, kept - at)));
        wrote = true;
      }
      if (open == std::string_view::npos) break;
      at = kept;
    }
    // From the line that set the flag: a "}" before its "{" clears it after the line too.
    std::size_t close = bytes.find('}', at);
    if (close == std::string_view::npos) break;
    at = bytes.find('\n', close) + 1;
    inCommentary = false;
  }
  if (currentLine && !wrote) currentLine->assign(LastLine(bytes));
  return wrote;
}

}  // namespace

bool CopyTextRange(LineFile& file, std::uint64_t offset, std::uint64_t end, bool clean,
                   bool inCommentary, TextWriter& target, Text* currentLine) {
  std::string_view bytes;
  if (clean && file.Window(offset, end, bytes))
    return CopyClean(bytes, inCommentary, target, currentLine);
  bool wrote = false;
  file.Seek(offset);
  do {
    const Line line = file.ReadLine();
    if (line.marks & kOpensBrace) inCommentary = true;
    const bool written = !inCommentary;
    if (written) target.WriteLine(line.text);
    if (currentLine && (written || !wrote)) currentLine->assign(line.text);
    wrote = wrote || written;
    if (line.marks & kClosesBrace) inCommentary = false;
  } while (file.Offset() < end);
  return wrote;
}

void FetchBoard(MergeState& state, FetchMode mode, std::int16_t board) {
  if (!state.othersListed) ListOthers(state);
  const bool keepOpen = state.others.size() <= kKeptOpen;
  for (std::size_t number = 0; number < state.others.size(); ++number) {
    OtherFile& other = state.others[number];
    if (!other.file.IsOpen()) other.file.Open(other.name);
    if (!state.lastTried && !state.fetched.IsOpen()) state.fetched.Create(state.fetchedName);
    const bool atFileStart = state.inCommentary;
    const TextSpot spot = SpotIn(other, board);
    const bool inCommentary = FlagAfter(spot.before, atFileStart);
    state.lastTried = TriedText{number, spot.text, inCommentary, mode};
    if (spot.found != TextIndex::kNone) {
      if (mode == FetchMode::kAppend) {
        state.result.WriteLine();
        state.result.WriteLine("[Event\"#\"]");
      }
      const bool wrote = CopyTextRange(other.file, spot.offset, spot.end, spot.clean,
                                       inCommentary, state.result, &state.currentLine);
      // The plain way copies "tmp2.tmp" through the current line; with nothing in it
      // the line stays the last one read.
      if (!wrote && mode == FetchMode::kAppend) state.currentLine = "[Event\"#\"]";
    }
    // Where no text holds the board every text was read and nothing copied: the
    // current line stays as it was.
    state.inCommentary = FlagAfter(spot.through, atFileStart);
    if (!keepOpen) other.file.Close();
  }
}

void WriteFetchedText(MergeState& state) {
  if (!state.lastTried) return;
  const TriedText& tried = *state.lastTried;
  OtherFile& other = state.others[tried.file];
  if (!state.fetched.IsOpen()) state.fetched.Create(state.fetchedName);
  if (tried.mode == FetchMode::kAppend) {
    state.fetched.WriteLine();
    state.fetched.WriteLine("[Event\"#\"]");
  }
  const bool wasOpen = other.file.IsOpen();
  if (!wasOpen) other.file.Open(other.name);
  CopyTextRange(other.file, other.index.OffsetOf(tried.text), other.index.EndOf(tried.text),
                other.index.IsClean(tried.text), tried.inCommentary, state.fetched);
  if (!wasOpen) other.file.Close();
  state.fetched.Close();
}

}  // namespace krokit::mergeboards
