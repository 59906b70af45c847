#include "addscore/run.h"

#include "common/dos/dosfs.h"
#include "common/dos/replace.h"
#include "common/base/runerror.h"

namespace krokit::addscore {

namespace {

std::string BytesOf(std::string_view name) {
  ByteReader file;
  file.Open(name);
  std::string bytes;
  for (std::string_view run = file.Buffered(); !run.empty(); run = file.Buffered()) {
    bytes.append(run);
    file.Skip(run.size());
  }
  return bytes;
}

void Restore(std::string_view name, const std::string& bytes) {
  ByteWriter file;
  file.Create(name);
  file.Write(bytes);
  file.Close();
}

}  // namespace

void ReplaceInput(AddScoreRun& state) {
  state.input.Close();
  state.output.Close();
  // Complete from here on, and soon the only place of the stored scores: a stop
  // keeps it.
  KeepTemporary(kTemporaryName);
  // "scores.sco" given as the input now holds the new text: it must stay.
  const bool eraseScores = state.scoresLoaded && !SameFile(state.scoresPath, state.inputName);
  // Erased before the rename, so that no moment holds both the scored input and
  // the scores a rerun would insert again; until the rename the scores stand in
  // "_Kro.pb_", on the disk by then, and a rename that fails puts the file back.
  std::string scores;
  bool erased = false;
  try {
    // Renaming over the input stands for erasing it and renaming the new text to
    // its name, without a moment in which neither exists.
    ReplaceFile(kTemporaryName, state.inputName, [&] {
      if (!eraseScores) return;
      scores = BytesOf(state.scoresPath);
      EraseFile(state.scoresPath);
      erased = true;
    });
  } catch (const RunError&) {
    if (erased) Restore(state.scoresPath, scores);
    throw;
  }
}

}  // namespace krokit::addscore
