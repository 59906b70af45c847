#include "addscore/run.h"

#include "common/dos/dosfs.h"
#include "common/dos/program.h"
#include "common/base/numbers.h"
#include "common/base/runerror.h"

namespace krokit::addscore {

namespace {

void Start(AddScoreRun& state, const std::string& argument) {
  state.inputName = argument;
  const std::string directory = ArgumentDirectory(argument);
  state.scoresPath = directory + std::string(kScoresName);
  state.scoresTemporaryPath = directory + std::string(kScoresTemporaryName);
  // A read-only "scores.sco" counts as missing: neither read nor erased.
  if (!state.compute && FileExists(state.scoresPath)) LoadScores(state);
  // Read and write access, so a read-only input stops the run before anything
  // is created.
  state.input.Open(state.inputName, Access::kReadWrite);
  if (state.compute) ComputeScores(state);
  // Emptying a temporary file would empty an input of that name before it is read.
  RefuseInputAs(state.inputName, kTemporaryName);
  RefuseInputAs(state.inputName, state.scoresTemporaryPath);
  // "scores.sco" given as the input ends up holding the new text: it stays.
  state.replacesScores = state.scoresLoaded && !SameFile(state.scoresPath, state.inputName);
  state.resultCount = 0;
}

// In the order that keeps a rerun right: an earlier "_Kro.pb_" goes before
// "_Kro.sc_" is made anew, which comes before the new "_Kro.pb_".
void CreateTemporaryFiles(AddScoreRun& state) {
  if (EntryExists(kTemporaryName)) EraseTemporary(kTemporaryName);
  if (state.replacesScores)
    state.scoresOutput.CreateTemporary(state.scoresTemporaryPath);
  else if (EntryExists(state.scoresTemporaryPath))
    EraseFile(state.scoresTemporaryPath);
  state.output.CreateTemporary(kTemporaryName);
}

// Typed input ended at a prompt: nothing is replaced, the temporary files go.
[[noreturn]] void StopAtEndOfTypedInput(AddScoreRun& state) {
  state.input.Close();
  state.output.Close();
  EraseFile(kTemporaryName);
  if (state.scoresOutput.IsOpen()) {
    state.scoresOutput.Close();
    EraseFile(state.scoresTemporaryPath);
  }
  StopRun(state.inputName, "the typed scores ended at score brd " + IntStr(state.resultCount) +
                               "?; nothing was changed");
}

}  // namespace

int AddScores(const std::string& argument, bool compute) {
  AddScoreRun state;
  state.compute = compute;
  Start(state, argument);
  if (FinishEarlierRun(state)) return 0;
  // A stop from here until "_Kro.pb_" is whole erases both temporary files (the
  // program frame): nothing was changed.
  CreateTemporaryFiles(state);
  if (!CopyWithInsertion(state)) StopAtEndOfTypedInput(state);
  state.input.Close();
  state.output.Close();
  ReplaceInput(state);
  NoteWhatWasDone(state);
  return 0;
}

}  // namespace krokit::addscore
