#include "common/base/runerror.h"
#include "common/dos/console.h"
#include "common/dos/dosfs.h"
#include "common/dos/folderlock.h"
#include "impscore/page.h"
#include "impscore/run.h"

namespace krokit::impscore {

std::string ReportNameFor(std::string_view argument) {
  if (argument.size() < 3) return "imp";
  return std::string(argument.substr(0, argument.size() - 3)) + "imp";
}

void StartUp(ImpScoreRun& run, const std::string& argument, bool page) {
  ClearScreen();
  run.inputName = argument;
  run.reportName = ReportNameFor(argument);
  // The input first: nothing is made for an input that cannot be read.
  run.pbn.Open(run.inputName);
  // The report's and the page's temporary files lie beside them, under fixed names.
  LockFolder(ArgumentDirectory(run.reportName));
  // An input named like its report (GAME.imp) would be replaced by it.
  if (SameWithoutCase(run.reportName, run.inputName))
    StopRun(run.inputName, "the IMP report " + run.reportName +
                               " would replace the input itself; nothing was written");
  if (page) {
    run.pageName = PageNameFor(run.reportName);
    if (SameWithoutCase(run.pageName, run.inputName))
      StopRun(run.inputName,
              "the page " + run.pageName + " would replace the input itself; nothing was written");
    run.standings.kept = true;
    run.standings.files.push_back({run.inputName, run.reportName, {}, {}, {}, {}});
    CheckReplaceable(run.pageName, {run.inputName});
  }
  // The report and the page are written whole under temporary names beside them,
  // and take the place of the old ones only at the end of the run.
  run.report.CreateReplacement(run.reportName, {run.inputName});
  const std::vector<Text> names = BuildRoster(run.pbn, run.boardText, run.inputName);
  run.roster = names;
  run.rosterSize = static_cast<int>(names.size());
  for (std::size_t k = 0; k < names.size(); ++k) run.players[k + 1].name = names[k];
  if (page) run.standings.files.back().names = names;
}

}  // namespace krokit::impscore
