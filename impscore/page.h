#pragma once
// The IMP report's page, beside it: a chart of every player's running IMP total
// after each board, the IMP sums per board, the running totals and the final
// standings; all from the kept standings.

#include <string>
#include <string_view>
#include <vector>

#include "common/dos/textfile.h"
#include "common/scoring/runstandings.h"

namespace krokit::impscore {

// The report's name with ".html" for its ending (what follows its last dot, if
// the last part of the path has one).
std::string PageNameFor(std::string_view reportName);

std::string ImpPage(const RunStandings& standings);
// Written into `page` as a new page of `name`, put in place by `page.Commit()`.
void WriteImpPage(const RunStandings& standings, std::string_view name, TextWriter& page,
                  const std::vector<std::string>& inputs);

}  // namespace krokit::impscore
