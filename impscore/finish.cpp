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

void MissingPlayStop(ImpScoreRun& run) {
  WriteLine("Warning Play Tag is missing here !");
  WriteLine("Imp file will be wrong !");
  // The scan stopped at the next Board tag, before its value: the board text is
  // still the one of the game that lacks its Play tag.
  Note(run.inputName + ": a game of board " + run.boardText + " has no Play tag; " +
       run.reportName + " stops before it");
  run.pbn.Close();
  FinishFiles(run);
}

void EndOfInput(ImpScoreRun& run) {
  run.pbn.Close();
  CrossImpBoard(run);
  WriteImpStandings(run);
  run.standings.finished = true;
  FinishFiles(run);
  WriteLine();
}

}  // namespace krokit::impscore
