#include "addscore/run.h"

#include "common/dos/dosfs.h"

namespace krokit::addscore {

namespace {

void Start(AddScoreRun& state, const std::string& argument) {
  state.inputName = argument;
  state.scoresPath = ArgumentDirectory(argument) + std::string(kScoresName);
  // A read-only "scores.sco" counts as missing: neither read nor erased.
  if (!state.compute && FileExists(state.scoresPath)) LoadScores(state);
  // Read and write access, so a read-only input stops the run before anything
  // is created.
  state.input.Open(state.inputName, Access::kReadWrite);
  if (state.compute) ComputeScores(state);
  // Emptying "_Kro.pb_" would empty an input of that name before it is read.
  RefuseInputAs(state.inputName, kTemporaryName);
  state.output.CreateTemporary(kTemporaryName);
  state.resultCount = 0;
}

}  // namespace

int AddScores(const std::string& argument, bool compute) {
  AddScoreRun state;
  state.compute = compute;
  Start(state, argument);
  CopyWithInsertion(state);
  ReplaceInput(state);
  NoteWhatWasDone(state);
  return 0;
}

}  // namespace krokit::addscore
