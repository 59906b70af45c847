#include <string>

#include "common/base/runerror.h"
#include "common/dos/dosfs.h"
#include "mergeboards/run.h"

namespace krokit::mergeboards {

void ReadInputText(MergeBoardsRun& state, const GameText& text) {
  InputReading& reading = state.reading;
  const bool before = reading.inCommentary;
  reading.inCommentary = FlagAfter(text.effect, before);
  // A text without braces that starts outside commentary leaves nothing to learn;
  // any other is read again line by line (seldom: braces are rare in PBN files).
  if (before || text.effect != kKeepsFlag) {
    const long long after = state.input.Offset();
    const bool more = !state.input.AtEnd();
    state.input.Seek(text.offset);
    bool flag = before;
    for (long long line = 1; line <= text.lines; ++line) {
      const bool wasSet = flag;
      const long long start = state.input.Offset();
      const Text read = state.input.ReadLine();
      DropCommentary(read, flag, [](std::string_view) {});
      if (!wasSet && flag) {
        reading.openingLine = reading.lines + line;
        // More than a line end beyond what was kept: the line was cut.
        reading.openingCut = state.input.Offset() - start > static_cast<long long>(read.size()) + 2;
      }
      // An event line that a commentary from an earlier line runs over: the game
      // it begins loses its lines, however late a "}" comes. (A Board-begun text
      // begins with its own Board line.)
      const bool begins = state.inputStart == GameStart::kBoard
                              ? line == 1 && IsBoardLine(read)
                              : line == text.lines && IsEventLine(read) && more;
      if (wasSet && begins && reading.spanningLine == 0) {
        reading.spanningLine = reading.openingLine;
        reading.spanningCut = reading.openingCut;
      }
    }
    state.input.Seek(after);
  }
  reading.lines += text.lines;
}

void ReadInputEnd(MergeBoardsRun& state) {
  InputReading& reading = state.reading;
  const long long at = state.input.Offset();
  if (at >= state.input.Size()) return;
  // The Ctrl-Z begins a line of its own after a line end, else it ends the last line read.
  bool atLineStart = at == 0;
  if (!atLineStart) {
    state.input.Seek(at - 1);
    const std::string_view before = state.input.Ahead(1);
    atLineStart = !before.empty() && (before[0] == '\r' || before[0] == '\n');
    state.input.Seek(at);
  }
  reading.ctrlZLine = atLineStart ? reading.lines + 1 : reading.lines;
  reading.endedEarly = !OnlyEndBytesFollow(state.input);
}

void FailDroppedGames(const MergeBoardsRun& state, long long line, std::string_view why) {
  KeepTemporary(state.resultName);
  StopRun(state.firstArgument, "line " + std::to_string(line) + ": " + std::string(why) +
                                   " would drop the games after it; the file is left as it was, "
                                   "the merge in " + state.resultName);
}

void RefuseDroppedGames(const MergeBoardsRun& state) {
  const InputReading& reading = state.reading;
  constexpr std::string_view kCut = "a \"{\" whose \"}\" stands beyond the 255 characters a line is read to";
  constexpr std::string_view kNeverClosed = "a \"{\" that no later \"}\" closes";
  if (reading.spanningLine != 0) {
    const bool neverClosed = reading.inCommentary && reading.openingLine == reading.spanningLine;
    FailDroppedGames(state, reading.spanningLine,
                     reading.spanningCut ? kCut
                     : neverClosed       ? kNeverClosed
                                         : "a \"{\" that no \"}\" closes before the next game");
  }
  if (reading.inCommentary)
    FailDroppedGames(state, reading.openingLine, reading.openingCut ? kCut : kNeverClosed);
  if (reading.endedEarly)
    FailDroppedGames(state, reading.ctrlZLine, "a Ctrl-Z before the end of the file");
}

}  // namespace krokit::mergeboards
