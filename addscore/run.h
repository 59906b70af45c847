#pragma once
// The score inserter: a North-South Score tag after every Result tag of one PBN
// file, the values taken from "scores.sco" in order and then typed at the prompt.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/dos/bytefile.h"
#include "common/base/text.h"

namespace krokit::addscore {

// Where the new text is built: the current directory, not the input's.
inline constexpr std::string_view kTemporaryName = "_Kro.pb_";
inline constexpr std::string_view kScoresName = "scores.sco";

// The score of one Result tag of the input, computed from its game's tags.
struct ComputedScore {
  long long offset = 0;      // of the tag's "[" in the input
  std::optional<int> score;  // North-South's; none when it cannot be known
  std::string board;         // the game's Board value, for a stop that names it
  std::string why;           // the values it could not be computed from
};

struct AddScoreRun {
  std::string inputName;    // the first argument, as given
  // --compute: the scores come from each game's Contract, Declarer, Result and
  // Vulnerable, one per Result tag in the order of the input; scores.sco is
  // neither read nor erased.
  bool compute = false;
  std::vector<ComputedScore> computed;
  std::size_t computedTaken = 0;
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

// Every Result tag of the input (its name compared whole, wherever it stands) with
// the score of its game: the game's last Contract, Declarer and Vulnerable (a
// "#" the previous game's), games separated by empty lines. A tag whose score
// cannot be computed stops the run, exit status 1, naming the board, before
// anything is created.
void ComputeScores(AddScoreRun& state);

// The computed score of the Result tag whose "[" stands at `offset`. A tag the
// computation did not see stops the run, the new text erased.
std::string ComputedScoreAt(AddScoreRun& state, long long offset);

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
int AddScores(const std::string& argument, bool compute = false);

}  // namespace krokit::addscore
