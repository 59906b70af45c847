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
// Beside "scores.sco": what it is to hold after the run (the unused scores, or
// nothing when all are used). Made before "_Kro.pb_" and renamed over
// "scores.sco" once "_Kro.pb_" is whole, so that while it exists the run has
// changed nothing, and once it is gone a whole "_Kro.pb_" is the run to finish.
inline constexpr std::string_view kScoresTemporaryName = "_Kro.sc_";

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
  std::string scoresTemporaryPath;  // the argument directory followed by "_Kro.sc_"
  bool scoresLoaded = false;
  // "scores.sco" was read and is not the input: the run replaces it.
  bool replacesScores = false;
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
  ByteWriter scoresOutput;  // "_Kro.sc_"
  // Where the copy is held against an earlier run's "_Kro.pb_" instead of being
  // written: that text, and whether it matches so far (any values in its Score lines).
  ByteReader* earlierText = nullptr;
  bool earlierMatches = true;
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

// "score brd N?" on a line of its own, then the line typed (possibly empty);
// `ended` tells that stdin had ended before anything was typed.
std::string PromptScore(long resultCount, bool& ended);

// Copies the open input to the open output byte for byte, with a Score line after
// the line of every Result tag (the name compared whole). False when typed input
// ended at a prompt: the copy stops there, that game without its Score line.
// With `earlierText` set nothing is written or asked: the copy is compared.
bool CopyWithInsertion(AddScoreRun& state);

// Whether "_Kro.pb_" holds an earlier run's whole new text of the input and that
// run can only be finished: "_Kro.sc_" is gone (renamed over "scores.sco"), or
// there was none to make. Then finishes it (an empty "scores.sco" erased, the text
// put in the input's place) and says so.
bool FinishEarlierRun(AddScoreRun& state);

// "_Kro.sc_" with the stored values that the run did not use, one per line (which
// reads back as the same values), or empty when all were used.
void WriteUnusedScores(AddScoreRun& state);

// Whether the input, where it stands, begins a Score line: the line after a Result
// line that an earlier run gave its score.
bool AtScoreLine(AddScoreRun& state);

// The notes of a finished run: how many stored scores were used and dropped, and
// how many games held a Score line already (each now holds one more).
void NoteWhatWasDone(const AddScoreRun& state);

// `[Score "NS ` value `"]` CR LF, whatever the value's length.
std::string ScoreLine(std::string_view value);

// With both files closed, puts the new text in the input's place: "_Kro.pb_" on the
// disk, "_Kro.sc_" renamed over "scores.sco" (erased when it holds nothing), then
// "_Kro.pb_" renamed over the input.
void ReplaceInput(AddScoreRun& state);

// The end of an earlier run: "scores.sco" erased when it is empty and is to go,
// "_Kro.pb_" renamed over the input.
void PutNewTextInPlace(AddScoreRun& state, bool eraseEmptyScores);

// The whole run on the first argument: the scores read, the copy made and put in
// the input's place. Gives the exit status.
int AddScores(const std::string& argument, bool compute = false);

}  // namespace krokit::addscore
