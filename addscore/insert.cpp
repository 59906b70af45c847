#include "addscore.h"

namespace krokit::addscore {

namespace {

// The five bytes that open a Result tag; letter case counts.
constexpr std::string_view kResultOpening = "[Resu";

char CopyByte(AddScoreState& state) {
  char c = state.input.ReadByte();
  state.output.Put(c);
  return c;
}

// Copies the rest of a Result line through its line feed. An input that ends
// first gets its line end completed to CR LF, so the Score line stands alone.
void CopyRestOfLine(AddScoreState& state) {
  char last = 0;
  while (last != '\n' && !state.input.AtEnd()) last = CopyByte(state);
  if (last == '\n') return;
  state.output.Write(last == '\r' ? "\n" : "\r\n");
}

// Copies the bytes up to and including the next "["; false when the input ends first.
bool CopyThroughBracket(AddScoreState& state) {
  for (;;) {
    std::string_view run = state.input.Buffered();
    if (run.empty()) return false;
    std::size_t bracket = run.find('[');
    std::size_t taken = bracket == std::string_view::npos ? run.size() : bracket + 1;
    state.output.Write(run.substr(0, taken));
    state.input.Skip(taken);
    if (bracket != std::string_view::npos) return true;
  }
}

}  // namespace

std::string ScoreLine(std::string_view value) {
  std::string line = "[Score \"NS ";
  line.append(value);
  line += "\"]\r\n";
  return line;
}

void CopyWithInsertion(AddScoreState& state) {
  while (CopyThroughBracket(state)) {
    // The four bytes after "[" are used up here: a "[" among them opens no
    // comparison of its own, so a tag of one or two letters hides a Result tag
    // right after it on the same line.
    std::string opening = "[";
    while (opening.size() < kResultOpening.size() && !state.input.AtEnd())
      opening += CopyByte(state);
    if (opening != kResultOpening) continue;
    CopyRestOfLine(state);
    ++state.resultCount;
    std::string value =
        ScoresLeft(state) ? NextScore(state) : PromptScore(state.resultCount);
    state.output.Write(ScoreLine(value));
  }
}

}  // namespace krokit::addscore
