/*
 * Turns the counters and the leftover score list of a finished run into notes for the user,
 * changing nothing in the run state. It has to come after the input is replaced, since the notes
 * speak of the outcome as done.
 */
#include <algorithm>
#include <string>

#include "addscore/run.h"
#include "common/dos/program.h"

namespace krokit::addscore {

namespace {

std::string Counted(long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

void NoteWhatWasDone(const AddScoreRun& state) {
  if (state.scoresLoaded) {
    const std::string_view left = RemainingScores(state);
    // Each stored value ends in a comma, so commas count values, empty ones too: "420,,-50," left
    // over gives 3.
    const long dropped = static_cast<long>(std::count(left.begin(), left.end(), ','));
    const std::string used = state.scoresPath + ": " +
                             Counted(state.storedUsed, "stored score", "stored scores") + " used, ";
    // Unused scores stay in "scores.sco" unless it was the input itself.
    if (state.replacesScores && dropped > 0)
      Note(used + Counted(dropped, "unused one", "unused ones") + " kept in it");
    else
      Note(used + std::to_string(dropped) + " dropped unused");
  }
  // The copy put its new Score line between the Result line and the old Score line, which stays.
  if (state.alreadyScored > 0)
    Note(state.inputName + ": " + Counted(state.alreadyScored, "game", "games") +
         " held a Score line already; " + (state.alreadyScored == 1 ? "it" : "each") +
         " now holds one more");
}

}  // namespace krokit::addscore
