#pragma once
// results.html, beside results.res: per PBN file its event and listing, a chart
// of every player's average after each board, the standings after each board,
// the final standings and the robot's game lines; all from the kept standings.

#include <string>
#include <string_view>
#include <vector>

#include "common/dos/textfile.h"
#include "common/scoring/runstandings.h"

namespace krokit::results {

std::string ResultsPage(const RunStandings& standings);
// Written into `page` as a new results.html, put in place by `page.Commit()`.
void WriteResultsPage(const RunStandings& standings, std::string_view name, TextWriter& page,
                      const std::vector<std::string>& inputs);

}  // namespace krokit::results
