#include "addscore/run.h"

#include "common/base/pbntag.h"
#include "common/base/runerror.h"
#include "common/dos/dosfs.h"
#include "common/dos/textfile.h"
#include "common/scoring/duplicatescore.h"

namespace krokit::addscore {

namespace {

// The tags a score is computed from, as a game gives them.
struct GameTags {
  std::string board, contract, declarer, vulnerable;
};

struct ResultTag {
  long long offset;
  std::string value;
};

bool Blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// The value of the tag whose name ends at `at` in `line`: after blanks, between
// double quotes (\" and \\ inside it stand for " and \); empty when there is none.
std::string TagValue(std::string_view line, std::size_t at) {
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  std::string value;
  if (at >= line.size() || line[at] != '"') return value;
  for (++at; at < line.size() && line[at] != '"'; ++at) {
    if (line[at] == '\\' && at + 1 < line.size() && (line[at + 1] == '"' || line[at + 1] == '\\')) ++at;
    value += line[at];
  }
  return value;
}

std::string Quoted(std::string_view value) { return "\"" + std::string(value) + "\""; }

class ScoreComputer {
 public:
  explicit ScoreComputer(std::vector<ComputedScore>& scores) : scores_(scores) {}

  void Line(long long offset, std::string_view line) {
    if (Blank(line)) {
      EndGame();
      return;
    }
    for (std::size_t at = line.find('['); at != std::string_view::npos; at = line.find('[', at + 1)) {
      std::size_t end = at + 1;
      while (end < line.size() && IsTagNameChar(line[end])) ++end;
      const std::string_view name = line.substr(at + 1, end - at - 1);
      if (name == "Result") {
        results_.push_back({offset + static_cast<long long>(at), TagValue(line, end)});
      } else if (name == "Board") {
        // A second Board tag begins the next game, in a file without an empty
        // line between its games.
        if (boardTag_) EndGame();
        boardTag_ = true;
        Take(game_.board, previous_.board, TagValue(line, end));
      } else if (name == "Contract") {
        Take(game_.contract, previous_.contract, TagValue(line, end));
      } else if (name == "Declarer") {
        Take(game_.declarer, previous_.declarer, TagValue(line, end));
      } else if (name == "Vulnerable") {
        Take(game_.vulnerable, previous_.vulnerable, TagValue(line, end));
      }
    }
  }

  void EndGame() {
    if (game_.board.empty()) game_.board = previous_.board;  // no Board tag: the board before
    for (const ResultTag& result : results_) {
      ComputedScore computed;
      computed.offset = result.offset;
      computed.board = game_.board;
      computed.score = NorthSouthScore(game_.contract, game_.declarer, result.value, game_.vulnerable);
      if (!computed.score)
        computed.why = "Contract " + Quoted(game_.contract) + ", Declarer " + Quoted(game_.declarer) +
                       ", Result " + Quoted(result.value) + " and Vulnerable " +
                       Quoted(game_.vulnerable);
      scores_.push_back(std::move(computed));
    }
    if (!results_.empty() || !game_.board.empty()) previous_ = game_;
    results_.clear();
    game_ = GameTags();
    boardTag_ = false;
  }

 private:
  // "#": the same as in the previous game.
  static void Take(std::string& field, const std::string& previous, std::string value) {
    field = value == "#" ? previous : std::move(value);
  }

  std::vector<ComputedScore>& scores_;
  GameTags game_;
  GameTags previous_;
  std::vector<ResultTag> results_;
  bool boardTag_ = false;  // the game at hand has its Board tag
};

[[noreturn]] void CannotCompute(const AddScoreRun& state, const ComputedScore& computed) {
  StopRun(state.inputName, "board " + computed.board + ": no score can be computed from " +
                               computed.why + "; the file is left as it was");
}

}  // namespace

void ComputeScores(AddScoreRun& state) {
  TextReader input;
  input.Open(state.inputName);
  ScoreComputer computer(state.computed);
  while (!input.AtEnd()) {
    const long long offset = input.Offset();
    computer.Line(offset, input.ReadLine());
  }
  computer.EndGame();
  input.Close();
  for (const ComputedScore& computed : state.computed)
    if (!computed.score) CannotCompute(state, computed);
}

std::string ComputedScoreAt(AddScoreRun& state, long long offset) {
  std::vector<ComputedScore>& computed = state.computed;
  while (state.computedTaken < computed.size() && computed[state.computedTaken].offset < offset)
    ++state.computedTaken;
  if (state.computedTaken < computed.size() && computed[state.computedTaken].offset == offset)
    return std::to_string(*computed[state.computedTaken++].score);
  // A Result tag that a line of the text does not show (beyond a Ctrl-Z, or past
  // the 255 characters a line is read to) has no game to be computed from.
  state.output.Close();
  EraseFile(kTemporaryName);
  StopRun(state.inputName, "the Result tag at byte " + std::to_string(offset) +
                               " stands in no game that can be read; the file is left as it was");
}

}  // namespace krokit::addscore
