#include "common/dos/console.h"
#include "common/dos/program.h"
#include "impscore/page.h"
#include "impscore/run.h"

namespace krokit::impscore {

namespace {

// The page, when one is asked for, once the report is complete.
void WritePage(ImpScoreRun& run) {
  if (!run.standings.kept) return;
  run.standings.files.back().eventText = run.eventText;
  WriteImpPage(run.standings, run.pageName);
}

}  // namespace

// What the note says is done with a board that does not match the roster.
constexpr std::string_view kRosterRule =
    "each game counts for the player its South tag names and is compared with the other "
    "games of its board; a player without a game there is left out of it";

bool EndOfInput(ImpScoreRun& run) {
  run.pbn.Close();
  CrossImpBoard(run);
  WriteImpStandings(run);
  run.report.Close();
  run.standings.finished = true;
  WritePage(run);
  WriteLine();
  return !run.notes.Write(run.inputName, kRosterRule);
}

}  // namespace krokit::impscore
