#include "addscore/run.h"

#include "common/dos/console.h"
#include "common/base/numbers.h"
#include "common/dos/textfile.h"

namespace krokit::addscore {

void LoadScores(AddScoreRun& state) {
  TextReader scores;
  scores.Open(state.scoresPath);
  // Every line counts, empty ones too: an empty line stands for an empty value.
  while (!scores.AtEnd()) {
    state.scoreList += scores.ReadLine();
    state.scoreList += ',';
  }
  scores.Close();
  state.scoresLoaded = true;
}

std::string NextScore(AddScoreRun& state) {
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
