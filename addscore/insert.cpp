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
  for (std::string_view run = state.input.Buffered(); !run.empty(); run = state.input.Buffered()) {
    std::size_t end = run.find('\n');
    std::size_t taken = end == std::string_view::npos ? run.size() : end + 1;
    state.output.Write(run.substr(0, taken));
    state.input.Skip(taken);
    last = run[taken - 1];
    if (last == '\n') return;
  }
  state.output.Write(last == '\r' ? "\n" : "\r\n");
}

// Copies the four bytes after a "[" (fewer where the input ends) and tells
// whether they and the "[" open a Result tag.
bool CopyOpening(AddScoreState& state) {
  constexpr std::size_t kAfterBracket = kResultOpening.size() - 1;
  std::string_view run = state.input.Buffered();
  if (run.size() >= kAfterBracket) {
    std::string_view after = run.substr(0, kAfterBracket);
    state.output.Write(after);
    state.input.Skip(kAfterBracket);
    return after == kResultOpening.substr(1);
  }
  std::string opening = "[";
  while (opening.size() < kResultOpening.size() && !state.input.AtEnd())
    opening += CopyByte(state);
  return opening == kResultOpening;
}

// Copies the bytes up to and including the next "[" that opens a Result tag;
// false when the input ends first. After every "[" its four bytes are compared
// and used up: a "[" among them opens no comparison of its own, so a tag of one
// or two letters hides a Result tag right after it on the same line.
bool CopyThroughResultOpening(AddScoreState& state) {
  for (;;) {
    const std::string_view run = state.input.Buffered();
    if (run.empty()) return false;
    std::size_t from = 0;
    for (;;) {
      const std::size_t bracket = run.find('[', from);
      if (bracket == std::string_view::npos) {
        state.output.Write(run);
        state.input.Skip(run.size());
        break;
      }
      const std::size_t end = bracket + kResultOpening.size();
      if (end > run.size()) {
        // The opening runs past what is buffered: it is compared byte by byte.
        state.output.Write(run.substr(0, bracket + 1));
        state.input.Skip(bracket + 1);
        if (CopyOpening(state)) return true;
        break;
      }
      if (run.substr(bracket, kResultOpening.size()) == kResultOpening) {
        state.output.Write(run.substr(0, end));
        state.input.Skip(end);
        return true;
      }
      from = end;
    }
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
  while (CopyThroughResultOpening(state)) {
    CopyRestOfLine(state);
    ++state.resultCount;
    std::string value =
        ScoresLeft(state) ? NextScore(state) : PromptScore(state.resultCount);
    state.output.Write(ScoreLine(value));
  }
}

}  // namespace krokit::addscore
