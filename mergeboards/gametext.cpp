/*
 * Copies lines from source to target through the next one holding "Event" or to the end, dropping
 * commentary; the commentary flag lives in the state, so it carries over into the next call.
 */
#include "common/numbers.h"
#include "merge.h"

namespace krokit::mergeboards {

void ReadGameText(MergeState& state, TextReader& source, TextWriter& target,
                  const BoardTest& boardTest) {
  do {
    state.currentLine = source.ReadLine();
    const Text line = state.currentLine;
    state.eventLine = IsEventLine(line);
    // Tested even inside commentary: a Board line there still counts.
    if (Holds(line, "Board")) boardTest(line);
    // Set before the write and cleared after it: a line "{note}" is dropped whole, and the line
    // after it is written.
    if (Holds(line, "{")) state.inCommentary = true;
    if (!state.inCommentary) target.WriteLine(line);
    if (Holds(line, "}")) state.inCommentary = false;
  } while (!state.eventLine && !source.AtEnd());
}

// [Board "12"] hands 12 to IntOfText; fewer than two quotes give 0.
std::int16_t BoardNumberOf(std::string_view line) {
  std::size_t open = line.find('"');
  if (open == std::string_view::npos) return 0;
  std::size_t close = line.find('"', open + 1);
  if (close == std::string_view::npos) return 0;
  return IntOfText(line.substr(open + 1, close - open - 1));
}

}  // namespace krokit::mergeboards
