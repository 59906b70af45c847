/*
 * Joins the lines of the score file into one list and hands its values out from the front; the
 * console is asked once the list is used up.
 */
#include "addscore.h"

#include "common/console.h"
#include "common/numbers.h"
#include "common/textfile.h"

namespace krokit::addscore {

void LoadScores(AddScoreState& state) {
  TextReader scores;
  scores.Open(state.scoresPath);
  // Every line counts, empty ones too: an empty line stands for an empty value.
  while (!scores.AtEnd()) {
    // A line may hold several values: "50,-100" and then "420" make "50,-100,420,", three in all.
    state.scoreList += scores.ReadLine();
    state.scoreList += ',';
  }
  scores.Close();
  state.scoresLoaded = true;
}

std::string NextScore(AddScoreState& state) {
  std::size_t comma = state.scoreList.find(',', state.scoreListTaken);
  if (comma == std::string::npos) return std::string();
  std::string value = state.scoreList.substr(state.scoreListTaken, comma - state.scoreListTaken);
  state.scoreListTaken = comma + 1;
  return value;
}

std::string PromptScore(long resultCount) {
  WriteLine("score brd " + IntStr(resultCount) + "?");
  return ReadTypedLine();
}

}  // namespace krokit::addscore
