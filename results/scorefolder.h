#pragma once
// The PBN files of the run: each with its listing, its headers, its roster and
// its games, with a game line for every game.

#include <string>

#include "results/run.h"

namespace krokit::results {

// Scores every "*.pbn" of the current directory, in the order of the listing,
// each against its listing, into the report.
void ScoreFolder(ResultsRun& run);

}  // namespace krokit::results
