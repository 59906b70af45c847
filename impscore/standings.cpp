#include "common/console.h"
#include "common/headings.h"
#include "common/numbers.h"
#include "imprun.h"

namespace krokit {

// Sorted on a copy: the roster order ties games to players and never changes.
void WriteImpStandings(ImpRun& run) {
  ImpTable sorted = run.players;
  SortByTotal(sorted, 1, run.rosterSize);
  run.report.WriteLine();
  for (int k = run.rosterSize; k >= 1; --k) {
    const ImpPlayer& player = sorted[static_cast<std::size_t>(k)];
    run.report.WriteLine(std::string(16, ' ') + player.name + "  " + IntStr(player.boardImps) +
                         "  " + RealStr(player.total, 3, 1));
  }
}

// The board text is already that of the new group's first game.
void WriteImpBoardBlock(ImpRun& run) {
  CrossImpBoard(run);
  WriteImpStandings(run);
  run.gameCounter = 1;
  WriteBoardHeading(run.report, run.boardText);
}

}  // namespace krokit
