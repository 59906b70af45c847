#include "common/dosfs.h"
#include "merge.h"

namespace krokit::mergeboards {

namespace {

// "tmp2.tmp" into the result, line by line through the current line.
void CopyFetchedText(MergeState& state) {
  TextReader fetched;
  fetched.Open(state.fetchedName);
  while (!fetched.AtEnd()) {
    state.currentLine = fetched.ReadLine();
    state.result.WriteLine(state.currentLine);
  }
  fetched.Close();
}

}  // namespace

bool SeekBoard(MergeState& state, const std::string& fileName, std::int16_t board,
               FetchMode mode) {
  TextReader file;
  file.Open(fileName);
  // The last Board line compared decides.
  bool found = false;
  const BoardTest compare = [&found, board](const Text& line) {
    found = BoardNumberOf(line) == board;
  };
  // Ends at the file's end too: at the end every further game text would be one
  // empty line, and a file without the board would be read for ever.
  do {
    TextWriter fetched;
    fetched.Create(state.fetchedName);
    if (mode == FetchMode::kAppend) {
      fetched.WriteLine();
      fetched.WriteLine("[Event\"#\"]");
    }
    ReadGameText(state, file, fetched, compare);
    fetched.Close();
  } while (!found && !file.AtEnd());
  file.Close();
  return found;
}

void FetchBoardPlain(MergeState& state, FetchMode mode, std::int16_t board) {
  for (const std::string& listed : ListFiles(state.directory, "*.pbn")) {
    std::string name = state.directory + listed;
    // By identity, not by name: the input may be typed in other letters or linked.
    if (SameFile(name, state.firstArgument)) continue;
    const Text lastCopied = state.currentLine;
    if (SeekBoard(state, name, board, mode))
      CopyFetchedText(state);
    else
      state.currentLine = lastCopied;
  }
}

}  // namespace krokit::mergeboards
