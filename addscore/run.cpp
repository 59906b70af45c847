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
  if (FileExists(state.scoresPath)) LoadScores(state);
  // Read and write access, so a read-only input stops the run before anything
  // is created.
  state.input.Open(state.inputName, Access::kReadWrite);
  // Emptying a temporary file would empty an input of that name before it is read.
  for (const std::string_view temporary : {kTemporaryName, std::string_view(state.scoresTemporaryPath)})
    if (SameFile(state.inputName, temporary))
      Fail(kAccessDenied, "create", temporary, {}, "it is the input itself");
  // "scores.sco" given as the input ends up holding the new text: it stays.
  state.replacesScores = state.scoresLoaded && !SameFile(state.scoresPath, state.inputName);
  state.resultCount = 0;
}

// In the order that keeps a rerun right: an earlier "_Kro.pb_" goes before
// "_Kro.sc_" is made anew, which comes before the new "_Kro.pb_".
void CreateTemporaryFiles(AddScoreRun& state) {
  if (EntryExists(kTemporaryName)) EraseFile(kTemporaryName);
  if (state.replacesScores)
    state.scoresOutput.CreateTemporary(state.scoresTemporaryPath);
  else if (EntryExists(state.scoresTemporaryPath))
    EraseFile(state.scoresTemporaryPath);
  state.output.CreateTemporary(kTemporaryName);
}

// A stop before "_Kro.pb_" is whole: "_Kro.sc_" goes, whatever else fails. A
// "_Kro.pb_" that is not whole tells a rerun nothing, with or without it.
void DropScoresTemporary(AddScoreRun& state) {
  try {
    if (state.scoresOutput.IsOpen()) state.scoresOutput.Close();
    if (EntryExists(state.scoresTemporaryPath)) EraseFile(state.scoresTemporaryPath);
  } catch (const RunError&) {
  }
}

// Typed input ended at a prompt: nothing is replaced, the temporary files go.
int StopAtEndOfTypedInput(AddScoreRun& state) {
  state.input.Close();
  state.output.Close();
  EraseFile(kTemporaryName);
  DropScoresTemporary(state);
  Note(state.inputName + ": the typed scores ended at score brd " + IntStr(state.resultCount) +
       "?; nothing was changed");
  return kTypedInputEnded;
}

}  // namespace

int AddScores(const std::string& argument) {
  AddScoreRun state;
  Start(state, argument);
  if (FinishEarlierRun(state)) return 0;
  try {
    CreateTemporaryFiles(state);
    if (!CopyWithInsertion(state)) return StopAtEndOfTypedInput(state);
    state.input.Close();
    state.output.Close();
  } catch (const RunError&) {
    DropScoresTemporary(state);
    throw;
  }
  ReplaceInput(state);
  NoteWhatWasDone(state);
  return 0;
}

}  // namespace krokit::addscore
