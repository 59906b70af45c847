#include "common/dos/console.h"
#include "common/dos/dosfs.h"
#include "common/dos/replace.h"
#include "common/base/runerror.h"
#include "mergeboards/run.h"

namespace krokit::mergeboards {

namespace {

void StartMerge(MergeBoardsRun& state, const std::string& firstArgument) {
  ClearScreen();
  state.inCommentary = false;
  state.firstArgument = firstArgument;
  state.directory = ArgumentDirectory(firstArgument);
  state.resultName = state.directory + "def.tmp";
  state.gameTextName = state.directory + "tmp.tmp";
  state.fetchedName = state.directory + "tmp2.tmp";
  // A missing input stops the run before "def.tmp" is created, and so does one
  // that the merge could not replace.
  state.input.Open(firstArgument);
  if (IsReadOnly(firstArgument))
    Fail(kAccessDenied, "replace", firstArgument, MapPath(firstArgument), "read-only");
  // Creating or erasing a temporary file of the input's name would lose the input.
  for (const std::string& temporary : {state.resultName, state.gameTextName, state.fetchedName})
    RefuseInputAs(firstArgument, temporary);
  state.inputStart = GameStartOf(state.input);
  state.inputHoldsGames = state.inputStart != GameStart::kNone;
  state.input.Rewind();
  RefuseMixedStarts(state);
  state.result.CreateTemporary(state.resultName);
  state.lastFetchedBoard = 0;
}

// Copied whole, commentary included, through the first event line (before the
// first Board line of a Board-begun input); no Board test. An input without any
// event line is all header.
void CopyHeader(MergeBoardsRun& state) {
  if (state.inputStart == GameStart::kBoard) {
    while (!state.input.AtEnd()) {
      const long long at = state.input.Offset();
      const Text line = state.input.ReadLine();
      if (IsBoardLine(line)) {
        state.input.Seek(at);
        return;
      }
      ++state.reading.lines;
      state.currentLine = line;
      state.result.WriteLine(line);
    }
    return;
  }
  do {
    if (!state.input.AtEnd()) ++state.reading.lines;
    state.currentLine = state.input.ReadLine();
    state.eventLine = IsEventLine(state.currentLine);
    state.result.WriteLine(state.currentLine);
  } while (!state.eventLine && !state.input.AtEnd());
}

// An input game text as "tmp.tmp" gets it: where it lies, the flag at its start,
// and the line before it (after a fetch that ended without an event line, that
// last line again).
struct InputText {
  bool hasLineBefore = false;
  Text lineBefore;
  GameText text;
  bool inCommentary = false;
};

void CopyInputText(MergeBoardsRun& state, const InputText& input, TextWriter& target) {
  if (input.hasLineBefore) target.WriteLine(input.lineBefore);
  CopyGameText(state.input, input.text.offset, input.text.end, input.text.clean,
               input.inCommentary, target);
}

// Each input game text is read once for its Board lines and copied after the fetch
// from the input again. "tmp.tmp" is made at the first text and gets only the last
// one, as the described merge leaves it.
void MergeGames(MergeBoardsRun& state) {
  InputText input;
  while (!state.input.AtEnd()) {
    if (!state.gameText.IsOpen()) state.gameText.CreateTemporary(state.gameTextName);
    // Texts of a Board-begun input begin with their own line.
    input.hasLineBefore = state.inputStart == GameStart::kEvent && !IsEventLine(state.currentLine);
    if (input.hasLineBefore) input.lineBefore = state.currentLine;
    input.inCommentary = state.inCommentary;
    input.text = ScanGameText(state.input, state.inputStart, false,
                              [&state](std::string_view line) { CheckBoard(state, line); });
    ReadInputText(state, input.text);
    state.input.Seek(input.text.lastLine);
    state.currentLine = state.input.ReadLine();
    state.input.Seek(input.text.end);
    state.inCommentary = FlagAfter(input.text.effect, input.inCommentary);
    state.eventLine = IsEventLine(state.currentLine);
    if (!state.boardContinues) FetchBoard(state, FetchMode::kInsert, state.lastFetchedBoard);
    CopyInputText(state, input, state.result);
  }
  ReadInputEnd(state);
  if (state.gameText.IsOpen()) {
    CopyInputText(state, input, state.gameText);
    state.gameText.Close();
  }
}

// The result replaces the input in one step, once complete and closed; until then
// the input stays as it was.
void FinishMerge(MergeBoardsRun& state) {
  state.lastFetchedBoard = NextBoard(state.lastFetchedBoard);
  FetchBoard(state, FetchMode::kAppend, state.lastFetchedBoard);
  WriteFetchedText(state);
  state.input.Close();
  state.result.Close();
  EraseFile(state.gameTextName);
  EraseFile(state.fetchedName);
  RefuseDroppedGames(state);
  ReplaceFile(state.resultName, state.firstArgument);
}

}  // namespace

void CheckBoard(MergeBoardsRun& state, std::string_view line) {
  state.boardContinues = BoardNumberOf(line) == NextBoard(state.lastFetchedBoard);
  // Any other number closes the board: the counter moves on by one only.
  if (!state.boardContinues) state.lastFetchedBoard = NextBoard(state.lastFetchedBoard);
}

void MergeBoards(const std::string& firstArgument) {
  MergeBoardsRun state;
  StartMerge(state, firstArgument);
  NoteBeforeMerge(state);
  CopyHeader(state);
  MergeGames(state);
  FinishMerge(state);
}

}  // namespace krokit::mergeboards
