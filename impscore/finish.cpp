#include "common/dos/console.h"
#include "common/dos/program.h"
#include "impscore/page.h"
#include "impscore/run.h"

namespace krokit::impscore {

namespace {

// The page, when one is asked for, once the report is complete; then both take
// the place of the old ones.
void FinishFiles(ImpScoreRun& run) {
  run.report.Close();
  TextWriter page;
  if (run.standings.kept) {
    run.standings.files.back().eventText = run.eventText;
    WriteImpPage(run.standings, run.pageName, page, {run.inputName});
  }
  run.report.Commit();
  page.Commit();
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
  run.standings.finished = true;
  FinishFiles(run);
  WriteLine();
  return !run.notes.Write(run.inputName, kRosterRule);
}

}  // namespace krokit::impscore
