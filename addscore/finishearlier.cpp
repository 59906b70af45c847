#include "addscore/run.h"

#include "common/dos/dosfs.h"
#include "common/dos/program.h"
#include "common/base/runerror.h"

namespace krokit::addscore {

namespace {

// Whether "_Kro.pb_" is the input copied whole with a Score line after every
// Result line, whatever the values: the copy made again and held against it.
bool HoldsWholeNewText(AddScoreRun& state) {
  ByteReader earlier;
  earlier.Open(kTemporaryName);
  state.earlierText = &earlier;
  state.earlierMatches = true;
  CopyWithInsertion(state);
  const bool whole = state.earlierMatches && earlier.AtEnd();
  state.earlierText = nullptr;
  earlier.Close();
  state.input.Rewind();
  state.resultCount = 0;
  state.alreadyScored = 0;
  return whole;
}

// A regular file of its own under "_Kro.pb_": not a link, nor the input itself
// under another name, whose rename would put the one in the input's place.
bool IsOwnRegularFile(const AddScoreRun& state) {
  try {
    CheckReplaceable(kTemporaryName, {state.inputName});
  } catch (const RunError&) {
    return false;
  }
  return true;
}

}  // namespace

bool FinishEarlierRun(AddScoreRun& state) {
  if (!EntryExists(kTemporaryName) || !IsOwnRegularFile(state)) return false;
  // While "_Kro.sc_" exists the earlier run had changed nothing: it is done again.
  if (EntryExists(state.scoresTemporaryPath) || !HoldsWholeNewText(state)) return false;
  state.input.Close();
  PutNewTextInPlace(state, state.replacesScores);
  Note(state.inputName + ": " + std::string(kTemporaryName) +
       " held its whole new text from a run that was stopped; that run is finished now");
  return true;
}

}  // namespace krokit::addscore
