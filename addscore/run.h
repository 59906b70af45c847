#pragma once
// The score inserter: a North-South Score tag after every Result tag of one PBN
// file, the values taken from "scores.sco" in order and then typed at the prompt.

#include <string>
#include <string_view>

#include "common/dos/bytefile.h"
#include "common/base/text.h"

namespace krokit::addscore {

// Where the new text is built: the current directory, not the input's.
inline constexpr std::string_view kTemporaryName = "_Kro.pb_";
inline constexpr std::string_view kScoresName = "scores.sco";

struct AddScoreRun {
  std::string inputName;    // the first argument, as given
  std::string scoresPath;   // the argument directory followed by "scores.sco"
  bool scoresLoaded = false;
  // The stored values, each followed by a comma, in file order; empty when none
  // is left. Not cut at 255 characters, so every stored value is used.
  std::string scoreList;
  // How much of the score list is used up: values are taken off by moving this
  // on, not by erasing the head of a list that may be large.
  std::size_t scoreListTaken = 0;
  // Numbers the prompts. Wide enough that it never wraps.
  long resultCount = 0;
  long storedUsed = 0;     // Score lines that took their value from the score list
  long alreadyScored = 0;  // Result lines with a Score line right after them already
  ByteReader input;
  ByteWriter output;
};

// Appends every line of "scores.sco" and a comma to the score list. The file is
// left in place: it is erased only once the input has been replaced.
void LoadScores(AddScoreRun& state);

// The text before the first comma of the score list, taken off the list with its
// comma. Without a comma: an empty value, the list unchanged.
std::string NextScore(AddScoreRun& state);

// What is left of the score list, and whether any stored value is left.
inline std::string_view RemainingScores(const AddScoreRun& state) {
  return std::string_view(state.scoreList).substr(state.scoreListTaken);
}
inline bool ScoresLeft(const AddScoreRun& state) {
  return state.scoreListTaken < state.scoreList.size();
}

// "score brd N?" on a line of its own, then the line typed (possibly empty).
std::string PromptScore(long resultCount);

// Copies the open input to the open output byte for byte, with a Score line after
// the line of every Result tag (the name compared whole).
void CopyWithInsertion(AddScoreRun& state);

// Whether the input, where it stands, begins a Score line: the line after a Result
// line that an earlier run gave its score.
bool AtScoreLine(AddScoreRun& state);

// The notes of a finished run: how many stored scores were used and dropped, and
// how many games held a Score line already (each now holds one more).
void NoteWhatWasDone(const AddScoreRun& state);

// `[Score "NS ` value `"]` CR LF, whatever the value's length.
std::string ScoreLine(std::string_view value);

// Closes both files, puts the new text in the input's place in one step, and then
// erases "scores.sco" if it was read.
void ReplaceInput(AddScoreRun& state);

// The whole run on the first argument: the scores read, the copy made and put in
// the input's place. Gives the exit status.
int AddScores(const std::string& argument);

}  // namespace krokit::addscore
