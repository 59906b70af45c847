#include "common/console.h"
#include "common/dosfs.h"
#include "common/runerror.h"
#include "merge.h"

namespace krokit::mergeboards {

namespace {

void StartMerge(MergeState& state, const std::string& firstArgument) {
  ClearScreen();
  state.inCommentary = false;
  state.firstArgument = firstArgument;
  state.directory = ArgumentDirectory(firstArgument);
  state.resultName = state.directory + "def.tmp";
  state.gameTextName = state.directory + "tmp.tmp";
  state.fetchedName = state.directory + "tmp2.tmp";
  // A missing input stops the run before "def.tmp" is created.
  state.input.Open(firstArgument);
  state.result.Create(state.resultName);
  state.lastFetchedBoard = 0;
}

// Copied whole, commentary included, through the first event line; no Board test.
// An input without any event line is all header.
void CopyHeader(MergeState& state) {
  do {
    state.currentLine = state.input.ReadLine();
    state.eventLine = IsEventLine(state.currentLine);
    state.result.WriteLine(state.currentLine);
  } while (!state.eventLine && !state.input.AtEnd());
}

void MergeGames(MergeState& state) {
  const BoardTest checkBoard = [&state](const Text& line) { CheckBoard(state, line); };
  while (!state.input.AtEnd()) {
    state.gameText.Create(state.gameTextName);
    // Only after a fetch that ended without an event line: that last line again.
    if (!IsEventLine(state.currentLine)) state.gameText.WriteLine(state.currentLine);
    ReadGameText(state, state.input, state.gameText, checkBoard);
    if (!state.boardContinues) FetchBoard(state, FetchMode::kInsert, state.lastFetchedBoard);
    CopyGameText(state);
  }
}

// The result replaces the input in one step, once complete and closed; until then
// the input stays as it was.
void FinishMerge(MergeState& state) {
  state.lastFetchedBoard = NextBoard(state.lastFetchedBoard);
  FetchBoard(state, FetchMode::kAppend, state.lastFetchedBoard);
  state.input.Close();
  state.result.Close();
  EraseFile(state.gameTextName);
  EraseFile(state.fetchedName);
  if (IsReadOnly(state.firstArgument)) Fail(kAccessDenied, "erase", state.firstArgument);
  RenameFile(state.resultName, state.firstArgument);
}

}  // namespace

void CheckBoard(MergeState& state, const Text& line) {
  state.boardContinues = BoardNumberOf(line) == NextBoard(state.lastFetchedBoard);
  // Any other number closes the board: the counter moves on by one only.
  if (!state.boardContinues) state.lastFetchedBoard = NextBoard(state.lastFetchedBoard);
}

void CopyGameText(MergeState& state) {
  state.gameText.Close();
  TextReader copy;
  copy.Open(state.gameTextName);
  while (!copy.AtEnd()) state.result.WriteLine(copy.ReadLine());
  copy.Close();
}

void MergeBoards(const std::string& firstArgument) {
  MergeState state;
  StartMerge(state, firstArgument);
  CopyHeader(state);
  MergeGames(state);
  FinishMerge(state);
}

}  // namespace krokit::mergeboards
