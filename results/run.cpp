#include "results/run.h"

#include <string>
#include <vector>

#include "common/dos/console.h"
#include "common/dos/dosfs.h"
#include "common/dos/folderlock.h"
#include "results/page.h"
#include "results/scorefolder.h"
#include "results/standings.h"

namespace krokit::results {

namespace {

constexpr const char* kReportName = "results.res";
constexpr const char* kPageName = "results.html";

}  // namespace

// The report and the page are written whole under temporary names and take the
// place of the old ones only at the end: a run that stops leaves those as they
// were. Neither is written where an input of the folder stands.
int RunResults(bool page) {
  ResultsRun run;
  run.standings.kept = page;
  ClearScreen();
  // The temporary files lie in this folder, under fixed names.
  LockFolder("");
  const std::vector<std::string> inputs = ListFolder(run);
  run.report.CreateReplacement(kReportName, inputs);
  if (page) CheckReplaceable(kPageName, inputs);
  ScoreFolder(run);
  WriteStandings(run);
  run.report.Close();
  run.standings.finished = true;
  TextWriter pageFile;
  if (page) WriteResultsPage(run.standings, kPageName, pageFile, inputs);
  run.report.Commit();
  pageFile.Commit();
  WriteLine();
  WriteLine("Done.Good Kro Bridge with Ub's files.");
  // A report known to be wrong (the notes said why) ends the run with status 1.
  return run.reportWrong ? 1 : 0;
}

}  // namespace krokit::results
