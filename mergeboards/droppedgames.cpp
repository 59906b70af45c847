#include <string>

#include "common/base/dostext.h"
#include "common/base/runerror.h"
#include "mergeboards/run.h"

namespace krokit::mergeboards {

namespace {

// What follows a Ctrl-Z that ends the reading: nothing is lost when it holds only
// line ends, blanks and further Ctrl-Zs (a file ended the DOS way).
bool OnlyEndBytesFollow(TextReader& input) {
  static constexpr std::string_view kEndBytes = "\x1a\r\n \t";
  static_assert(kEndBytes[0] == kCtrlZ);
  for (std::string_view rest = input.Ahead(1 << 16); !rest.empty(); rest = input.Ahead(1 << 16)) {
    if (rest.find_first_not_of(kEndBytes) != std::string_view::npos) return false;
    input.Seek(input.Offset() + static_cast<long long>(rest.size()));
  }
  return true;
}

}  // namespace

void ReadInputText(MergeBoardsRun& state, const GameText& text) {
  InputReading& reading = state.reading;
  const bool before = reading.inCommentary;
  reading.inCommentary = FlagAfter(text.effect, before);
  // Set at its end: the line that set it may be one of this text's. Seldom so,
  // and then its lines are read again to find it.
  if (reading.inCommentary && (!before || text.effect != kKeepsFlag)) {
    const long long after = state.input.Offset();
    state.input.Seek(text.offset);
    bool flag = before;
    for (long long line = 1; line <= text.lines; ++line) {
      const bool wasSet = flag;
      DropCommentary(state.input.ReadLine(), flag, [](std::string_view) {});
      if (!wasSet && flag) reading.openingLine = reading.lines + line;
    }
    state.input.Seek(after);
  }
  reading.lines += text.lines;
}

void ReadInputEnd(MergeBoardsRun& state) {
  state.reading.endedEarly =
      state.input.Offset() < state.input.Size() && !OnlyEndBytesFollow(state.input);
}

void FailDroppedGames(const MergeBoardsRun& state, long long line, std::string_view why) {
  StopRun(state.firstArgument, "line " + std::to_string(line) + ": " + std::string(why) +
                                   " would drop the games after it; the file is left as it was, "
                                   "the merge in " + state.resultName);
}

void RefuseDroppedGames(const MergeBoardsRun& state) {
  const InputReading& reading = state.reading;
  if (reading.inCommentary)
    FailDroppedGames(state, reading.openingLine, "a \"{\" that no later \"}\" closes");
  if (reading.endedEarly)
    FailDroppedGames(state, reading.lines + 1, "a Ctrl-Z before the end of the file");
}

}  // namespace krokit::mergeboards
