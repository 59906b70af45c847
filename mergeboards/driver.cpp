#include "common/console.h"
#include "common/dosfs.h"
#include "common/runerror.h"
#include "merge.h"

namespace krokit::mergeboards {

namespace {

void StartMerge(MergeState& state, const std::string& firstArgument, Method method) {
  ClearScreen();
  state.inCommentary = false;
  state.firstArgument = firstArgument;
  state.directory = ArgumentDirectory(firstArgument);
  state.resultName = state.directory + "def.tmp";
  state.gameTextName = state.directory + "tmp.tmp";
  state.fetchedName = state.directory + "tmp2.tmp";
  // A missing input stops the run before "def.tmp" is created.
  if (method == Method::kPlain)
    state.input.Open(firstArgument);
  else
    state.source.Open(firstArgument);
  state.result.Create(state.resultName);
  state.lastFetchedBoard = 0;
}

// Copied whole, commentary included, through the first event line; no Board test.
// An input without any event line is all header.
void CopyHeader(MergeState& state) {
  do {
    state.currentLine = state.source.ReadLine().text;
    state.eventLine = IsEventLine(state.currentLine);
    state.result.WriteLine(state.currentLine);
  } while (!state.eventLine && !state.source.AtEnd());
}

void CopyHeaderPlain(MergeState& state) {
  do {
    state.currentLine = state.input.ReadLine();
    state.eventLine = IsEventLine(state.currentLine);
    state.result.WriteLine(state.currentLine);
  } while (!state.eventLine && !state.input.AtEnd());
}

// An input game text as the plain way puts it into "tmp.tmp": where it lies, the
// flag at its start, and the line before it (after a fetch that ended without an
// event line, that last line again).
struct InputText {
  bool hasLineBefore = false;
  Text lineBefore;
  TextFacts facts;
  bool inCommentary = false;
};

void CopyInputText(MergeState& state, const InputText& text, TextWriter& target) {
  if (text.hasLineBefore) target.WriteLine(text.lineBefore);
  CopyTextRange(state.source, text.facts.offset, text.facts.end, text.facts.clean,
                text.inCommentary, target);
}

// Each input game text is read once for its Board lines and copied after the fetch
// from the input again. "tmp.tmp" is made at the first text and gets only the last
// one, which is what the plain way leaves in it.
void MergeGames(MergeState& state) {
  InputText text;
  while (!state.source.AtEnd()) {
    if (!state.gameText.IsOpen()) state.gameText.Create(state.gameTextName);
    text.hasLineBefore = !IsEventLine(state.currentLine);
    if (text.hasLineBefore) text.lineBefore = state.currentLine;
    text.inCommentary = state.inCommentary;
    text.facts = ScanGameText(state.source, [&state](std::string_view line) {
      CheckBoard(state, Text(line));
    });
    state.source.Seek(text.facts.lastLine);
    state.currentLine = state.source.ReadLine().text;
    state.source.Seek(text.facts.end);
    state.inCommentary = FlagAfter(text.facts.effect, text.inCommentary);
    state.eventLine = IsEventLine(state.currentLine);
    if (!state.boardContinues) FetchBoard(state, FetchMode::kInsert, state.lastFetchedBoard);
    CopyInputText(state, text, state.result);
  }
  if (state.gameText.IsOpen()) {
    CopyInputText(state, text, state.gameText);
    state.gameText.Close();
  }
}

void MergeGamesPlain(MergeState& state) {
  const BoardTest checkBoard = [&state](const Text& line) { CheckBoard(state, line); };
  while (!state.input.AtEnd()) {
    state.gameText.Create(state.gameTextName);
    if (!IsEventLine(state.currentLine)) state.gameText.WriteLine(state.currentLine);
    ReadGameText(state, state.input, state.gameText, checkBoard);
    if (!state.boardContinues) FetchBoardPlain(state, FetchMode::kInsert, state.lastFetchedBoard);
    CopyGameText(state);
  }
}

// The result replaces the input in one step, once complete and closed; until then
// the input stays as it was.
void FinishMerge(MergeState& state, Method method) {
  state.lastFetchedBoard = NextBoard(state.lastFetchedBoard);
  if (method == Method::kPlain) {
    FetchBoardPlain(state, FetchMode::kAppend, state.lastFetchedBoard);
    state.input.Close();
  } else {
    FetchBoard(state, FetchMode::kAppend, state.lastFetchedBoard);
    WriteFetchedText(state);
    state.source.Close();
  }
  state.result.Close();
  EraseFile(state.gameTextName);
  EraseFile(state.fetchedName);
  if (IsReadOnly(state.firstArgument))
    Fail(kAccessDenied, "erase", state.firstArgument, MapPath(state.firstArgument), "read-only");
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

void MergeBoards(const std::string& firstArgument, Method method) {
  MergeState state;
  StartMerge(state, firstArgument, method);
  if (method == Method::kPlain) {
    CopyHeaderPlain(state);
    MergeGamesPlain(state);
  } else {
    CopyHeader(state);
    MergeGames(state);
  }
  FinishMerge(state, method);
}

}  // namespace krokit::mergeboards
