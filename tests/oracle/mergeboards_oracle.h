#pragma once
// The board merge as described: every other PBN file read from its start for every
// board, each game text tried put through "tmp2.tmp" and each input game text
// through "tmp.tmp". Quadratic, and kept only for tests to hold the program to.

#include <cstdint>
#include <functional>
#include <string>

#include "common/dos/dosfs.h"
#include "common/base/runerror.h"
#include "common/base/text.h"
#include "common/dos/textfile.h"
#include "mergeboards/run.h"

namespace krokit::oracle {

using mergeboards::FetchMode;
using mergeboards::GameStart;
using mergeboards::IsBoardLine;
using mergeboards::IsEventLine;
using mergeboards::MergeBoardsRun;

using BoardTest = std::function<void(const Text& line)>;

inline void TakeLine(MergeBoardsRun& state, const Text& line, TextWriter& target,
                     const BoardTest& boardTest) {
  // Tested even inside commentary: a Board line there still counts.
  if (IsBoardLine(line)) boardTest(line);
  if (Holds(line, "{")) state.inCommentary = true;
  if (!state.inCommentary) target.WriteLine(line);
  if (Holds(line, "}")) state.inCommentary = false;
}

// One game text of `source` into `target`, commentary dropped; the last line read
// left in the current line. In an Event-begun merge through the next line holding
// an Event tag, or to the end; in a Board-begun one from its Board line up to the
// next (the `header` up to the first).
inline void ReadGameText(MergeBoardsRun& state, TextReader& source, TextWriter& target,
                         const BoardTest& boardTest, bool header = false) {
  if (state.inputStart == GameStart::kBoard) {
    for (bool first = !header; !source.AtEnd(); first = false) {
      const long long at = source.Offset();
      const Text line = source.ReadLine();
      if (!first && IsBoardLine(line)) {
        source.Seek(at);
        return;
      }
      state.currentLine = line;
      TakeLine(state, line, target, boardTest);
    }
    return;
  }
  do {
    state.currentLine = source.ReadLine();
    state.eventLine = IsEventLine(state.currentLine);
    TakeLine(state, state.currentLine, target, boardTest);
  } while (!state.eventLine && !source.AtEnd());
}

// The game text of `board` of `fileName` left in "tmp2.tmp" (after the append-mode
// lines); false when the file does not hold it, "tmp2.tmp" then holding its last text.
inline bool SeekBoard(MergeBoardsRun& state, const std::string& fileName, mergeboards::Board board,
                      FetchMode mode) {
  TextReader file;
  file.Open(fileName);
  // The last Board line compared decides.
  bool found = false;
  const BoardTest compare = [&found, board](const Text& line) {
    found = mergeboards::BoardNumberOf(line) == board;
  };
  // Ends at the file's end too, or a file without the board is read for ever.
  bool header = true;
  do {
    TextWriter fetched;
    fetched.Create(state.fetchedName);
    if (mode == FetchMode::kAppend) mergeboards::WriteAppendLines(state, fetched);
    ReadGameText(state, file, fetched, compare, header);
    header = false;
    fetched.Close();
  } while (!found && !file.AtEnd());
  file.Close();
  return found;
}

// The input read once more by the merge's own rule, line by line: its header
// through the first event line, then every line holding "{" setting the flag and
// every line holding "}" clearing it after it. Stops the run where that rule would
// drop games of the input: an event line that more of the input follows read
// inside a commentary from an earlier line, a commentary open at the end, a
// Ctrl-Z before the end.
inline void RefuseDroppedGamesByRereading(const MergeBoardsRun& state) {
  TextReader input;
  input.Open(state.firstArgument);
  long long line = 0, opened = 0, spanning = 0;
  bool header = true, inCommentary = false, openedCut = false, spanningCut = false;
  while (!input.AtEnd()) {
    const long long start = input.Offset();
    const Text text = input.ReadLine();
    ++line;
    if (header && state.inputStart == GameStart::kBoard) header = !IsBoardLine(text);
    if (header) {
      header = !IsEventLine(text);
      continue;
    }
    const bool wasIn = inCommentary;
    if (!inCommentary && Holds(text, "{")) {
      inCommentary = true;
      opened = line;
      openedCut = input.Offset() - start > static_cast<long long>(text.size()) + 2;
    }
    if (Holds(text, "}")) inCommentary = false;
    const bool begins = state.inputStart == GameStart::kBoard ? IsBoardLine(text)
                                                              : IsEventLine(text) && !input.AtEnd();
    if (wasIn && begins && spanning == 0) {
      spanning = opened;
      spanningCut = openedCut;
    }
  }
  // After a Ctrl-Z that ended the reading, byte by byte: anything but line ends,
  // blanks and Ctrl-Zs is lost. The Ctrl-Z stands on the last line read unless a
  // line end comes right before it.
  const long long stop = input.Offset();
  long long ctrlZLine = line + 1;
  if (stop > 0 && stop < input.Size()) {
    input.Seek(stop - 1);
    const char before = input.Ahead(1)[0];
    if (before != '\r' && before != '\n') ctrlZLine = line;
    input.Seek(stop);
  }
  bool stoppedEarly = false;
  while (!stoppedEarly && input.Offset() < input.Size()) {
    const std::string_view next = input.Ahead(1);
    if (next.empty()) break;
    stoppedEarly = std::string_view("\x1a\r\n \t").find(next[0]) == std::string_view::npos;
    input.Seek(input.Offset() + 1);
  }
  const char* const cut = "a \"{\" whose \"}\" stands beyond the 255 characters a line is read to";
  const char* const neverClosed = "a \"{\" that no later \"}\" closes";
  if (spanning != 0)
    mergeboards::FailDroppedGames(state, spanning,
                                  spanningCut                          ? cut
                                  : inCommentary && opened == spanning ? neverClosed
                                      : "a \"{\" that no \"}\" closes before the next game");
  if (inCommentary) mergeboards::FailDroppedGames(state, opened, openedCut ? cut : neverClosed);
  if (stoppedEarly) mergeboards::FailDroppedGames(state, ctrlZLine, "a Ctrl-Z before the end of the file");
}

// "tmp2.tmp" into the result, line by line through the current line.
inline void CopyFetchedText(MergeBoardsRun& state) {
  TextReader fetched;
  fetched.Open(state.fetchedName);
  while (!fetched.AtEnd()) {
    state.currentLine = fetched.ReadLine();
    state.result.WriteLine(state.currentLine);
  }
  fetched.Close();
}

inline void FetchBoardByRereading(MergeBoardsRun& state, FetchMode mode, mergeboards::Board board) {
  // The mend of the program: each file's commentary is its own, from its start,
  // and the input's flag is as the input left it.
  const bool inputCommentary = state.inCommentary;
  for (const std::string& listed : ListFiles(state.directory, "*.pbn")) {
    std::string name = state.directory + listed;
    if (SameFile(name, state.firstArgument)) continue;
    const Text lastCopied = state.currentLine;
    state.inCommentary = false;
    if (SeekBoard(state, name, board, mode))
      CopyFetchedText(state);
    else
      state.currentLine = lastCopied;
  }
  state.inCommentary = inputCommentary;
}

inline void CopyGameTextFile(MergeBoardsRun& state) {
  state.gameText.Close();
  TextReader copy;
  copy.Open(state.gameTextName);
  while (!copy.AtEnd()) state.result.WriteLine(copy.ReadLine());
  copy.Close();
}

inline void MergeBoardsByRereading(const std::string& firstArgument) {
  MergeBoardsRun state;
  state.firstArgument = firstArgument;
  state.directory = ArgumentDirectory(firstArgument);
  state.resultName = state.directory + "def.tmp";
  state.gameTextName = state.directory + "tmp.tmp";
  state.fetchedName = state.directory + "tmp2.tmp";
  state.input.Open(firstArgument);
  state.inputStart = mergeboards::GameStartOf(state.input);
  state.input.Close();
  state.input.Open(firstArgument);
  mergeboards::RefuseMixedStarts(state);
  state.result.Create(state.resultName);
  if (state.inputStart == GameStart::kBoard) {
    // The header whole, commentary included, up to the first Board line.
    while (!state.input.AtEnd()) {
      const long long at = state.input.Offset();
      const Text line = state.input.ReadLine();
      if (IsBoardLine(line)) {
        state.input.Seek(at);
        break;
      }
      state.currentLine = line;
      state.result.WriteLine(line);
    }
  } else {
    do {
      state.currentLine = state.input.ReadLine();
      state.eventLine = IsEventLine(state.currentLine);
      state.result.WriteLine(state.currentLine);
    } while (!state.eventLine && !state.input.AtEnd());
  }
  const BoardTest checkBoard = [&state](const Text& line) { mergeboards::CheckBoard(state, line); };
  while (!state.input.AtEnd()) {
    state.gameText.Create(state.gameTextName);
    if (state.inputStart == GameStart::kEvent && !IsEventLine(state.currentLine))
      state.gameText.WriteLine(state.currentLine);
    ReadGameText(state, state.input, state.gameText, checkBoard);
    if (!state.boardContinues) FetchBoardByRereading(state, FetchMode::kInsert, state.lastFetchedBoard);
    CopyGameTextFile(state);
  }
  state.lastFetchedBoard = mergeboards::NextBoard(state.lastFetchedBoard);
  FetchBoardByRereading(state, FetchMode::kAppend, state.lastFetchedBoard);
  state.input.Close();
  state.result.Close();
  EraseFile(state.gameTextName);
  EraseFile(state.fetchedName);
  // The mend of the program, not of the described merge: an input whose reading
  // would drop games is left as it was.
  RefuseDroppedGamesByRereading(state);
  if (IsReadOnly(state.firstArgument))
    Fail(kAccessDenied, "erase", state.firstArgument, MapPath(state.firstArgument), "read-only");
  RenameFile(state.resultName, state.firstArgument);
}

}  // namespace krokit::oracle
