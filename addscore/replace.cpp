#include "addscore.h"

#include "common/dosfs.h"
#include "common/replace.h"

namespace krokit::addscore {

void ReplaceInput(AddScoreState& state) {
  state.input.Close();
  state.output.Close();
  // Renaming over the input stands for erasing it and renaming the new text to
  // its name, without a moment in which neither exists.
  ReplaceFile(kTemporaryName, state.inputName);
  // "scores.sco" given as the input now holds the new text: it must stay.
  if (state.scoresLoaded && !SameFile(state.scoresPath, state.inputName))
    EraseFile(state.scoresPath);
}

}  // namespace krokit::addscore
