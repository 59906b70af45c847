// results: scores the robot's games in every PBN file of the current directory
// in matchpoints against the club listing of the same boards, and writes the game
// lines and the standings after every board into results.res.

#include <string>
#include <vector>

#include "common/dos/console.h"
#include "common/dos/program.h"
#include "results/page.h"
#include "results/scorefolder.h"
#include "results/standings.h"
#include "results/run.h"

namespace krokit::results {

namespace {

constexpr const char* kReportName = "results.res";
constexpr const char* kPageName = "results.html";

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

}  // namespace

}  // namespace krokit::results

int main(int argc, char** argv) {
  const krokit::ProgramInfo info{
      "results", "results",
      "Scores every *.pbn file of the current directory in matchpoints against its club\n"
      "listing (the same name ending in .txt, else the first *.txt) and writes the game\n"
      "lines and the standings after each board to results.res.",
      false,
      {{"--html", "also write results.html: the standings as charts and tables"}}};
  return krokit::RunProgram(argc, argv, info, [](const std::vector<std::string>&) {
    return krokit::results::RunResults(krokit::OptionGiven("--html"));
  });
}
