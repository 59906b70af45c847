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

void MissingPlayStop(ImpScoreRun& run) {
  WriteLine("Warning Play Tag is missing here !");
  WriteLine("Imp file will be wrong !");
  // The scan stopped at the next Board tag, before its value: the board text is
  // still the one of the game that lacks its Play tag.
  Note(run.inputName + ": a game of board " + run.boardText + " has no Play tag; " +
       run.reportName + " stops before it");
  run.pbn.Close();
  run.report.Close();
  WritePage(run);
}

void EndOfInput(ImpScoreRun& run) {
  run.pbn.Close();
  CrossImpBoard(run);
  WriteImpStandings(run);
  run.report.Close();
  run.standings.finished = true;
  WritePage(run);
  WriteLine();
}

}  // namespace krokit::impscore
