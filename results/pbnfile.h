#pragma once
// One PBN file of the run: its listing, its headers, its roster and the scan of
// its tags, with a game line for every Play tag.

#include <string>

#include "results/state.h"

namespace krokit {

// Scores every game of the PBN file `name` (as the directory search gave it)
// against its listing and writes them to the report.
void ScorePbnFile(ResultsRun& run, const std::string& name);

// One character of the PBN source and the tag tests it may start, in their fixed
// order. The tests share the buffer, and each looks at CurrentChar as the tests
// before it left it.
void RecognitionStep(ResultsRun& run);

// The listing of a PBN file: the name with "txt" for its last three characters
// when that file can be read, else the first "*.txt" of the directory (or of an
// earlier search). No listing at all is error 2 on the name looked for.
std::string PairListing(ResultsRun& run, const std::string& pbnName);

}  // namespace krokit
