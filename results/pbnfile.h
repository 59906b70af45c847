#pragma once
// The PBN files of the run: each with its listing, its headers, its roster and
// the scan of its tags, with a game line for every Play tag.

#include <string>

#include "results/state.h"

namespace krokit {

// What results does at the tags the scoring programs treat each their own way
// (see TestScoringTags): at a Play tag the game is scored against the held
// listing and its line written.
struct ResultsTags {
  ResultsRun& run;
  bool BoardTag() { return true; }
  void PlayTag(TagScanner& pbn);
  bool BeforeFirstGame() const { return run.gameCounter == 0; }
  void FileHeading();
  void ScoreTag(TagScanner& pbn);
};

// Scores every "*.pbn" of the current directory, in the order of the listing,
// each against its listing, into the report.
void ScoreFolder(ResultsRun& run);

// Scores every game of the PBN file `name` (as the directory search gave it)
// against its listing and writes them to the report.
void ScorePbnFile(ResultsRun& run, const std::string& name);

// The listing of a PBN file: the name with "txt" for its last three characters
// when that file can be read, else the first "*.txt" of the directory (or of an
// earlier search). No listing at all is error 2 on the name looked for. Sets the
// name the listing is read by.
std::string PairListing(ResultsRun& run, const std::string& pbnName);

}  // namespace krokit
