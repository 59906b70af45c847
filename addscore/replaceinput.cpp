#include "addscore/run.h"

#include "common/dos/dosfs.h"
#include "common/dos/replace.h"
#include "common/base/runerror.h"

namespace krokit::addscore {

namespace {

// Before anything changes: the rename that ends the run must be one that can be
// done. Else the run stops with the new text whole in "_Kro.pb_" and "_Kro.sc_"
// still there, which tells a rerun that nothing was done yet.
void CheckInputCanBeReplaced(const AddScoreRun& state) {
  if (IsReadOnly(state.inputName))
    Fail(kAccessDenied, "erase", state.inputName, MapPath(state.inputName), "read-only");
  if (!SameVolume(kTemporaryName, state.inputName))
    Fail(kAccessDenied, "rename", kTemporaryName, MapPath(kTemporaryName),
         "not on the file system of " + state.inputName + "; the new text stays in it until a rerun");
}

bool IsEmptyFile(std::string_view name) {
  ByteReader file;
  file.Open(name);
  return file.Size() == 0;
}

}  // namespace

void PutNewTextInPlace(AddScoreRun& state, bool eraseEmptyScores) {
  // An empty "scores.sco" after the rename of "_Kro.sc_": every score was used.
  if (eraseEmptyScores && EntryExists(state.scoresPath) && IsEmptyFile(state.scoresPath)) {
    EraseFile(state.scoresPath);
    SyncFolderOf(state.scoresPath);
  }
  // Renaming over the input stands for erasing it and renaming the new text to
  // its name, without a moment in which neither exists.
  ReplaceFile(kTemporaryName, state.inputName);
}

void ReplaceInput(AddScoreRun& state) {
  // Stored scores, none of them used: "scores.sco" stays as it is.
  const bool keepScores = state.replacesScores && state.storedUsed == 0 && ScoresLeft(state);
  if (state.replacesScores && !keepScores) WriteUnusedScores(state);
  // Whole from here on: a stop keeps it, and "_Kro.sc_" with it, which tells a
  // rerun that nothing was changed yet.
  KeepTemporary(kTemporaryName);
  if (state.replacesScores && !keepScores) KeepTemporary(state.scoresTemporaryPath);
  CheckInputCanBeReplaced(state);
  if (keepScores) {
    state.scoresOutput.Close();
    EraseFile(state.scoresTemporaryPath);
  } else if (state.replacesScores) {
    // "_Kro.pb_" on the disk first: from this rename on, the run is one to finish.
    SyncFile(kTemporaryName);
    ReplaceFile(state.scoresTemporaryPath, state.scoresPath);
  }
  PutNewTextInPlace(state, state.replacesScores && !keepScores);
}

}  // namespace krokit::addscore
