#include "results/run.h"

#include "common/dos/console.h"
#include "results/page.h"
#include "results/scorefolder.h"
#include "results/standings.h"

namespace krokit::results {

namespace {

constexpr const char* kReportName = "results.res";
constexpr const char* kPageName = "results.html";

}  // namespace

int RunResults(bool page) {
  ResultsRun run;
  run.standings.kept = page;
  ClearScreen();
  run.report.Create(kReportName);
  ScoreFolder(run);
  WriteStandings(run);
  run.report.Close();
  run.standings.finished = true;
  if (page) WriteResultsPage(run.standings, kPageName);
  WriteLine();
  WriteLine("Done.Good Kro Bridge with Ub's files.");
  // A report known to be wrong (the notes said why) ends the run with status 1.
  return run.reportWrong ? 1 : 0;
}

}  // namespace krokit::results
