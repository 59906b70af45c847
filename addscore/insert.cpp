#include <algorithm>
#include <string>

#include "addscore/run.h"
#include "common/base/pbntag.h"

namespace krokit::addscore {

namespace {

// The five bytes compared at every "[" (letter case counts); NamesResult checks
// the rest of the name.
constexpr std::string_view kResultOpening = "[Resu";
// What an earlier run put after a Result line.
constexpr std::string_view kScoreOpening = "[Score ";

// The copy goes to the new text, or is held against an earlier run's.
void Emit(AddScoreRun& state, std::string_view bytes) {
  if (state.earlierText == nullptr) {
    state.output.Write(bytes);
    return;
  }
  ByteReader& earlier = *state.earlierText;
  while (!bytes.empty() && state.earlierMatches) {
    const std::string_view run = earlier.Buffered();
    const std::size_t count = std::min(run.size(), bytes.size());
    state.earlierMatches = count > 0 && run.substr(0, count) == bytes.substr(0, count);
    earlier.Skip(count);
    bytes.remove_prefix(count);
  }
}

char CopyByte(AddScoreRun& state) {
  char c = state.input.ReadByte();
  if (state.earlierText == nullptr)
    state.output.Put(c);
  else
    Emit(state, std::string_view(&c, 1));
  return c;
}

// In the earlier text: a Score line as ScoreLine builds it, of any value (a value
// holds no CR or LF, being part of a line).
void MatchScoreLine(AddScoreRun& state) {
  constexpr std::string_view kOpening = "[Score \"NS ", kClosing = "\"]";
  Emit(state, kOpening);
  ByteReader& earlier = *state.earlierText;
  std::string tail;
  char c = 0;
  while (state.earlierMatches && earlier.Next(c) && c != '\r' && c != '\n') {
    tail += c;
    if (tail.size() > kClosing.size()) tail.erase(0, 1);
  }
  state.earlierMatches = state.earlierMatches && c == '\r' && tail == kClosing;
  Emit(state, "\n");
}

// Copies the rest of a Result line through its line feed. An input that ends
// first gets its line end completed to CR LF, so the Score line stands alone.
void CopyRestOfLine(AddScoreRun& state) {
  char last = 0;
  for (std::string_view run = state.input.Buffered(); !run.empty(); run = state.input.Buffered()) {
    std::size_t end = run.find('\n');
    std::size_t taken = end == std::string_view::npos ? run.size() : end + 1;
    Emit(state, run.substr(0, taken));
    state.input.Skip(taken);
    last = run[taken - 1];
    if (last == '\n') return;
  }
  Emit(state, last == '\r' ? "\n" : "\r\n");
}

// Copies the four bytes after a "[" (fewer where the input ends) and tells
// whether they and the "[" open a Result tag.
bool CopyOpening(AddScoreRun& state) {
  constexpr std::size_t kAfterBracket = kResultOpening.size() - 1;
  std::string_view run = state.input.Buffered();
  if (run.size() >= kAfterBracket) {
    std::string_view after = run.substr(0, kAfterBracket);
    Emit(state, after);
    state.input.Skip(kAfterBracket);
    return after == kResultOpening.substr(1);
  }
  std::string opening = "[";
  while (opening.size() < kResultOpening.size() && !state.input.AtEnd())
    opening += CopyByte(state);
  return opening == kResultOpening;
}

// No "[" found, or none that is compared.
constexpr std::size_t kNoBracket = std::string_view::npos;

// In a run of bytes whose first "[" at or after `from` is compared: the first "["
// of the chain of "["s, each within four bytes of the next, that ends at `at`. No
// "[" before it uses up its bytes, so it is compared for certain.
std::size_t BracketChainStart(std::string_view run, std::size_t from, std::size_t at) {
  for (;;) {
    const std::size_t low = at >= from + 4 ? at - 4 : from;
    const std::size_t earlier = run.substr(low, at - low).find('[');
    if (earlier == kNoBracket) return at;
    at = low + earlier;
  }
}

// The "[" compared next after the one at `compared`: its four bytes are used up.
std::size_t NextComparison(std::string_view run, std::size_t compared) {
  return compared + kResultOpening.size() > run.size()
             ? kNoBracket
             : run.find('[', compared + kResultOpening.size());
}

// Whether the "[" at `at` is compared.
bool IsCompared(std::string_view run, std::size_t from, std::size_t at) {
  std::size_t compared = BracketChainStart(run, from, at);
  while (compared < at) compared = NextComparison(run, compared);
  return compared == at;
}

// The last "[" of the run that is compared; kNoBracket when none is.
std::size_t LastComparison(std::string_view run, std::size_t from) {
  const std::size_t last = run.rfind('[');
  if (last == kNoBracket || last < from) return kNoBracket;
  std::size_t compared = BracketChainStart(run, from, last);
  for (std::size_t next = NextComparison(run, compared); next != kNoBracket;
       next = NextComparison(run, compared))
    compared = next;
  return compared;
}

// Copies the bytes up to and including the next "[" that opens a Result tag;
// false when the input ends first. After every "[" its four bytes are compared
// and used up: a "[" among them opens no comparison of its own, so a tag of one
// or two letters hides a Result tag right after it on the same line. Each call
// begins where the first "[" is compared. Openings are sought by their "R",
// which PBN text seldom holds, and then checked against that rule. Measured
// against comparing at every "[" in turn: addscore on a generated session, one
// core, 100 MB 0.101 -> 0.086 s (1.17x), 10 MB 1.08x, 1 MB 1.04x.
bool CopyThroughResultOpening(AddScoreRun& state) {
  constexpr std::size_t kAfterBracket = kResultOpening.size() - 1;
  for (;;) {
    const std::string_view run = state.input.Buffered();
    if (run.empty()) return false;
    for (std::size_t r = run.find(kResultOpening[1], 1); r != kNoBracket && r + kAfterBracket <= run.size();
         r = run.find(kResultOpening[1], r + 1)) {
      if (run.compare(r - 1, kResultOpening.size(), kResultOpening) != 0 || !IsCompared(run, 0, r - 1))
        continue;
      Emit(state, run.substr(0, r + kAfterBracket));
      state.input.Skip(r + kAfterBracket);
      return true;
    }
    // No opening in the run: one whose bytes run past its end is compared byte by byte.
    const std::size_t last = LastComparison(run, 0);
    if (last != kNoBracket && last + kResultOpening.size() > run.size()) {
      Emit(state, run.substr(0, last + 1));
      state.input.Skip(last + 1);
      if (CopyOpening(state)) return true;
      continue;
    }
    Emit(state, run);
    state.input.Skip(run.size());
  }
}

// After "[Resu": whether the tag is Result by its whole name, not Resumption or
// another look-alike. What follows is only looked at; the copy takes it.
bool NamesResult(AddScoreRun& state) {
  constexpr std::string_view kNameRest = "lt";
  const std::string_view next = state.input.Ahead(kNameRest.size() + 1);
  return next.substr(0, kNameRest.size()) == kNameRest &&
         (next.size() == kNameRest.size() || !IsTagNameChar(next[kNameRest.size()]));
}

}  // namespace

bool AtScoreLine(AddScoreRun& state) {
  return state.input.Ahead(kScoreOpening.size()) == kScoreOpening;
}

std::string ScoreLine(std::string_view value) {
  std::string line = "[Score \"NS ";
  line.append(value);
  line += "\"]\r\n";
  return line;
}

bool CopyWithInsertion(AddScoreRun& state) {
  while (CopyThroughResultOpening(state)) {
    if (!NamesResult(state)) continue;
    const long long tag = state.input.Offset() - static_cast<long long>(kResultOpening.size());
    CopyRestOfLine(state);
    ++state.resultCount;
    if (AtScoreLine(state)) ++state.alreadyScored;
    if (state.earlierText != nullptr) {
      MatchScoreLine(state);
      if (!state.earlierMatches) return true;
      continue;
    }
    if (state.compute) {
      state.output.Write(ScoreLine(ComputedScoreAt(state, tag)));
      continue;
    }
    const bool stored = ScoresLeft(state);
    if (stored) ++state.storedUsed;
    bool ended = false;
    std::string value = stored ? NextScore(state) : PromptScore(state.resultCount, ended);
    // No Score line of a value never typed: the run stops before anything is replaced.
    if (ended) return false;
    state.output.Write(ScoreLine(value));
  }
  return true;
}

}  // namespace krokit::addscore
