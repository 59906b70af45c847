#pragma once
// The PBN files of the run: each with its listing, its headers, its roster and
// the scan of its tags, with a game line for every Play tag.

#include <string>
#include <vector>

#include "results/run.h"

namespace krokit::results {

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

// Lists the current directory once: its "*.txt" and "*.pbn" files. Gives every
// name listed, the files the run reads.
std::vector<std::string> ListFolder(ResultsRun& run);

// Scores every "*.pbn" of the listed directory, in the order of the listing, each
// against its listing, into the report.
void ScoreFolder(ResultsRun& run);

}  // namespace krokit::results
