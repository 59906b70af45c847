#pragma once
// The PBN files of the run: each with its listing, its headers, its roster and
// its games, with a game line for every game.

#include <string>
#include <vector>

#include "results/run.h"

namespace krokit::results {

// Lists the current directory once: its "*.txt" and "*.pbn" files. Gives every
// name listed, the files the run reads.
std::vector<std::string> ListFolder(ResultsRun& run);

// Scores every "*.pbn" of the listed directory, in the order of the listing, each
// against its listing, into the report.
void ScoreFolder(ResultsRun& run);

}  // namespace krokit::results
