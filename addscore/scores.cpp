#include "addscore/run.h"

#include "common/dos/console.h"
#include "common/base/numbers.h"
#include "common/base/dostext.h"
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

std::string PromptScore(long resultCount, bool& ended) {
  WriteLine("score brd " + IntStr(resultCount) + "?");
  return ReadTypedLine(&ended);
}

void WriteUnusedScores(AddScoreRun& state) {
  // The list holds each value followed by a comma; a value holds no comma.
  std::string_view left = RemainingScores(state);
  for (std::size_t comma = left.find(','); comma != std::string_view::npos; comma = left.find(',')) {
    state.scoresOutput.Write(left.substr(0, comma));
    state.scoresOutput.Write(kLineEnd);
    left.remove_prefix(comma + 1);
  }
  state.scoresOutput.Close();
}

}  // namespace krokit::addscore
