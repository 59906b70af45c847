#include "common/scoring/gamescore.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/scoring/duplicatescore.h"

namespace krokit {

namespace {

// A Score tag's side and a blank go in front of this position (from 0): the first
// character after the opening quote of a tag written `Score "420"]`.
constexpr std::size_t kSidePosition = 7;

// A North-South score read from the East-West side.
Text Negated(const Text& score) {
  if (score.empty()) return score;
  if (score[0] == '-') return "+" + score.substr(1);
  if (score[0] == '+') return "-" + score.substr(1);
  return "-" + score;
}

const std::optional<Text>& Own(const std::optional<Text>& own, const std::optional<Text>& before) {
  return own ? own : before;
}

}  // namespace

Text NorthSouthScoreText(const Text& scoreTag, const Text& declarer) {
  if (Holds(scoreTag, "NS") || Holds(scoreTag, "EW")) {
    const Text score = ScoreTextOf(scoreTag);
    return Holds(scoreTag, "EW") ? Negated(score) : score;
  }
  const bool northSouth = declarer == "N" || declarer == "S";
  const std::size_t side = std::min(kSidePosition, scoreTag.size());
  const Text score = ScoreTextOf(Bounded(scoreTag.substr(0, side) + (northSouth ? "NS " : "EW ") +
                                         scoreTag.substr(side)));
  return northSouth ? score : Negated(score);
}

ScoreSource TakeGame(GameTags& tags, const PbnGame& game, const PbnGame* before) {
  static const PbnGame kNone;
  const PbnGame& earlier = before && before->board == game.board ? *before : kNone;
  if (game.board) tags.boardText = *game.board;
  static const Text kEmpty;
  // The line shows the game's own tags; the score falls back on the game before.
  tags.declarerText = game.declarer.value_or(kEmpty);
  tags.contractText = game.contract.value_or(kEmpty);
  tags.resultText = game.result.value_or(kEmpty);
  tags.lead = game.lead;
  const Text& declarer = Own(game.declarer, earlier.declarer).value_or(kEmpty);
  const Text& contract = Own(game.contract, earlier.contract).value_or(kEmpty);
  const Text& result = Own(game.result, earlier.result).value_or(kEmpty);
  const Text& vulnerable = Own(game.vulnerable, earlier.vulnerable).value_or(kEmpty);

  const std::optional<Contract> read = ReadContract(contract);
  if (read && read->passedOut) {
    tags.lead = "--";
    tags.scoreText = "0";
    return ScoreSource::kPassedOut;
  }
  if (game.scoreTag) {
    tags.scoreText = NorthSouthScoreText(*game.scoreTag, declarer);
    return ScoreSource::kScoreTag;
  }
  const std::optional<int> score = NorthSouthScore(contract, declarer, result, vulnerable);
  tags.scoreText = score ? Text(std::to_string(*score)) : Text("0");
  return score ? ScoreSource::kLaws : ScoreSource::kUnknown;
}

}  // namespace krokit
