#pragma once
// results.html, beside results.res: per PBN file its event and listing, a chart
// of every player's average after each board, the standings after each board,
// the final standings and the robot's game lines; all from the kept standings.

#include <string>
#include <string_view>

#include "common/scoring/runstandings.h"

namespace krokit::results {

std::string ResultsPage(const RunStandings& standings);
void WriteResultsPage(const RunStandings& standings, std::string_view name);

}  // namespace krokit::results
