#include <string>

#include "common/base/runerror.h"
#include "common/dos/dosfs.h"
#include "common/dos/program.h"
#include "mergeboards/run.h"

namespace krokit::mergeboards {

namespace {

// Up to this many other files stay open from one fetch to the next; with more, each
// is opened for every fetch, to stay well within the open files a process may have.
constexpr std::size_t kKeptOpen = 256;
// What is read of another file at a time: a game text is some hundred bytes, and
// one longer than this is read line by line.
constexpr std::size_t kOtherFileBuffer = 1 << 15;

const char* TagOf(GameStart start) { return start == GameStart::kBoard ? "Board" : "Event"; }

// What a fetch reads of an index for one board.
struct BoardLookup {
  std::size_t found = TextIndex::kNoText;  // the board's text; kNoText when the file has none
  std::size_t text = 0;                    // `found`, or the file's last text
  FlagEffect before = kKeepsFlag;          // what the texts before `text` do to the flag
};

BoardLookup LookUpBoard(OtherFile& other, Board board) {
  BoardLookup lookup;
  lookup.found = other.index.Find(other.file, board);
  // Every text read and none holds the board: the last one counts.
  lookup.text = lookup.found == TextIndex::kNoText ? other.index.Count() - 1 : lookup.found;
  lookup.before = other.index.EffectBefore(lookup.text);
  return lookup;
}

// Once per file, where its commentary swallows a game fetched from it: the text
// `text`, which begins inside a commentary, still in it at its last line. The
// file's lines are read again for it (seldom: the text must begin in commentary).
void NoteCommentaryInto(OtherFile& other, std::size_t text, Board board) {
  if (other.commentaryNoted) return;
  TextReader& file = other.file;
  const long long start = other.index.OffsetOf(text), end = other.index.EndOf(text);
  file.Seek(0);
  bool flag = false, swallowed = false;
  long long line = 0, opening = 0;
  while (file.Offset() < end && !file.AtEnd()) {
    const bool wasSet = flag;
    const Text read = file.ReadLine();
    ++line;
    DropCommentary(read, flag, [](std::string_view) {});
    if (!wasSet && flag) opening = line;
    // The text's last line: its next game's Event line, or the file's last line.
    swallowed = file.Offset() > start && (file.Offset() >= end || file.AtEnd()) && wasSet;
  }
  if (!swallowed) return;
  other.commentaryNoted = true;
  Note(other.name + " line " + std::to_string(opening) + ": a \"{\" whose commentary runs over " +
       "its game of board " + std::to_string(board) + ": what it covers of that file's games is " +
       "left out of the merge");
}

// The last line of `bytes`, whose lines all end with CR LF.
std::string_view LastLine(std::string_view bytes) {
  const std::size_t lf = bytes.rfind('\n', bytes.size() - 2);
  const std::size_t start = lf == std::string_view::npos ? 0 : lf + 1;
  return bytes.substr(start, bytes.size() - 2 - start);
}

}  // namespace

std::vector<std::string> OtherPbnFiles(const MergeBoardsRun& state) {
  std::vector<std::string> names;
  for (const std::string& listed : ListFiles(state.directory, "*.pbn")) {
    std::string name = state.directory + listed;
    // By identity, not by name: the input may be typed in other letters or linked.
    if (!SameFile(name, state.firstArgument)) names.push_back(std::move(name));
  }
  return names;
}

void ListOthers(MergeBoardsRun& state) {
  for (std::string& name : OtherPbnFiles(state)) {
    TextReader file;
    file.Open(name);
    const GameStart start = GameStartOf(file);
    file.Close();
    // A file without games is all header by either rule.
    const GameStart indexed = start == GameStart::kNone ? GameStart::kEvent : start;
    state.others.push_back(OtherFile{std::move(name), start, {}, TextIndex(indexed)});
  }
  state.othersListed = true;
}

void RefuseMixedStarts(MergeBoardsRun& state) {
  if (!state.othersListed) ListOthers(state);
  // An input without games is all header by either rule: it takes the others'.
  if (state.inputStart == GameStart::kNone) {
    state.inputStart = GameStart::kEvent;
    for (const OtherFile& other : state.others)
      if (other.start != GameStart::kNone) {
        state.inputStart = other.start;
        break;
      }
  }
  for (const OtherFile& other : state.others) {
    if (other.start == GameStart::kNone || other.start == state.inputStart) continue;
    StopRun(other.name, std::string("its games begin at ") + TagOf(other.start) + " tags, those of " +
                            state.firstArgument + " at " + TagOf(state.inputStart) +
                            " tags: nothing is merged, the files are as they were");
  }
}

void WriteAppendLines(const MergeBoardsRun& state, TextWriter& target) {
  target.WriteLine();
  if (state.inputStart != GameStart::kBoard) target.WriteLine("[Event\"#\"]");
}

bool CopyGameText(TextReader& file, long long offset, long long end, bool clean,
                  bool inCommentary, TextWriter& target, Text* currentLine) {
  bool wrote = false;
  file.Seek(offset);
  const auto size = static_cast<std::size_t>(end - offset);
  const std::string_view bytes = clean ? file.Ahead(size) : std::string_view();
  if (clean && bytes.size() == size) {
    DropCommentary(bytes, inCommentary, [&](std::string_view kept) {
      target.Write(kept);
      if (currentLine) currentLine->assign(LastLine(kept));
      wrote = true;
    });
    if (currentLine && !wrote) currentLine->assign(LastLine(bytes));
    file.Seek(end);
    return wrote;
  }
  do {
    const Text line = file.ReadLine();
    bool kept = false;
    DropCommentary(line, inCommentary, [&](std::string_view) { kept = true; });
    if (kept) target.WriteLine(line);
    if (currentLine && (kept || !wrote)) currentLine->assign(line);
    wrote = wrote || kept;
  } while (file.Offset() < end);
  return wrote;
}

void FetchBoard(MergeBoardsRun& state, FetchMode mode, Board board) {
  if (!state.othersListed) ListOthers(state);
  const bool keepOpen = state.others.size() <= kKeptOpen;
  for (std::size_t number = 0; number < state.others.size(); ++number) {
    OtherFile& other = state.others[number];
    if (!other.file.IsOpen()) other.file.Open(other.name, kOtherFileBuffer);
    if (!state.lastTried && !state.fetched.IsOpen())
      state.fetched.CreateTemporary(state.fetchedName);
    // A file's commentary is its own: clear at its start, whatever the input's.
    const BoardLookup lookup = LookUpBoard(other, board);
    const bool inCommentary = FlagAfter(lookup.before, false);
    if (inCommentary && lookup.found != TextIndex::kNoText)
      NoteCommentaryInto(other, lookup.found, board);
    state.lastTried = TriedText{number, lookup.text, inCommentary, mode};
    if (lookup.found != TextIndex::kNoText) {
      if (mode == FetchMode::kAppend) WriteAppendLines(state, state.result);
      const TextIndex& index = other.index;
      const bool wrote =
          CopyGameText(other.file, index.OffsetOf(lookup.found), index.EndOf(lookup.found),
                       index.IsClean(lookup.found), inCommentary, state.result, &state.currentLine);
      // The described merge copies "tmp2.tmp" through the current line; with nothing
      // in it the line stays the last one read.
      if (!wrote && mode == FetchMode::kAppend)
        state.currentLine = state.inputStart == GameStart::kBoard ? "" : "[Event\"#\"]";
    }
    // Where no text holds the board every text was read and nothing copied: the
    // current line stays as it was.
    if (!keepOpen) other.file.Close();
  }
}

void WriteFetchedText(MergeBoardsRun& state) {
  if (!state.lastTried) return;
  const TriedText& tried = *state.lastTried;
  OtherFile& other = state.others[tried.file];
  if (!state.fetched.IsOpen()) state.fetched.CreateTemporary(state.fetchedName);
  if (tried.mode == FetchMode::kAppend) WriteAppendLines(state, state.fetched);
  const bool wasOpen = other.file.IsOpen();
  if (!wasOpen) other.file.Open(other.name, kOtherFileBuffer);
  CopyGameText(other.file, other.index.OffsetOf(tried.text), other.index.EndOf(tried.text),
               other.index.IsClean(tried.text), tried.inCommentary, state.fetched);
  if (!wasOpen) other.file.Close();
  state.fetched.Close();
}

}  // namespace krokit::mergeboards
