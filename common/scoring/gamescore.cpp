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
  if (score.empty() || score == "0") return score;
  if (score[0] == '-') return "+" + score.substr(1);
  if (score[0] == '+') return "-" + score.substr(1);
  return "-" + score;
}

const std::optional<Text>& Own(const std::optional<Text>& own, const std::optional<Text>& before) {
  return own ? own : before;
}

}  // namespace

namespace {

// The first words of a value, blank-separated: a score is read from four at most,
// so a fifth only tells that there are more. Held in place: every game has one.
struct Words {
  static constexpr std::size_t kRoom = 5;
  std::string_view word[kRoom];
  std::size_t count = 0;
  std::size_t size() const { return count; }
  bool empty() const { return count == 0; }
  std::string_view operator[](std::size_t at) const { return word[at]; }
};

Words WordsOf(std::string_view text) {
  Words words;
  for (std::size_t at = 0; at < text.size() && words.count < Words::kRoom;) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.word[words.count++] = text.substr(at, end - at);
    at = end + 1;
  }
  return words;
}

bool IsScoreNumber(std::string_view word) {
  if (!word.empty() && (word.front() == '-' || word.front() == '+')) word.remove_prefix(1);
  return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<Text> NorthSouthScoreText(const Text& scoreTag, const Text& declarer) {
  const std::size_t open = scoreTag.find('"');
  const std::size_t close = open == Text::npos ? Text::npos : scoreTag.find('"', open + 1);
  const Words words =
      WordsOf(open == Text::npos ? std::string_view() : std::string_view(scoreTag).substr(open + 1, close - open - 1));
  if (Holds(scoreTag, "NS") || Holds(scoreTag, "EW")) {
    // Both sides ("NS 420 EW -420"): the North-South one holds.
    if (words.size() == 4 && IsScoreNumber(words[1]) && IsScoreNumber(words[3]) &&
        ((words[0] == "NS" && words[2] == "EW") || (words[0] == "EW" && words[2] == "NS"))) {
      const std::string_view northSouth = words[0] == "NS" ? words[1] : words[3];
      return Bounded(northSouth.substr(northSouth.front() == '+' ? 1 : 0), 5);
    }
    const Text score = ScoreTextOf(scoreTag);
    return Holds(scoreTag, "EW") ? Negated(score) : score;
  }
  // Without a side, a number: another word ("XY 50", "-") or none gives no score.
  if (words.empty() || !IsScoreNumber(words[0])) return std::nullopt;
  // A declarer may be written in lower case, with blanks, or with "^" for an
  // irregular one.
  std::string_view seat = declarer;
  while (!seat.empty() && seat.back() == ' ') seat.remove_suffix(1);
  while (!seat.empty() && seat.front() == ' ') seat.remove_prefix(1);
  if (!seat.empty() && seat.front() == '^') seat.remove_prefix(1);
  const bool northSouth = seat == "N" || seat == "S" || seat == "n" || seat == "s";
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
  const std::optional<Text> tagged =
      game.scoreTag ? NorthSouthScoreText(*game.scoreTag, declarer) : std::nullopt;
  if (tagged) {
    tags.scoreText = *tagged;
    return ScoreSource::kScoreTag;
  }
  const std::optional<int> score = NorthSouthScore(contract, declarer, result, vulnerable);
  tags.scoreText = score ? Text(std::to_string(*score)) : Text("0");
  if (!score) return ScoreSource::kUnknown;
  return game.scoreTag ? ScoreSource::kLawsForScore : ScoreSource::kLaws;
}

}  // namespace krokit
