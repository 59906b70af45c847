#include "common/console.h"
#include "common/headings.h"
#include "common/numbers.h"
#include "imprun.h"

namespace krokit {

// Sorted by record numbers: the roster order ties games to players and never
// changes. Only the roster's records are sorted and written.
void WriteImpStandings(ImpRun& run) {
  RankByTotal(run.players, run.rosterSize, run.ranked);
  run.report.WriteLine();
  for (int k = run.rosterSize; k >= 1; --k) {
    const ImpPlayer& player =
        run.players[static_cast<std::size_t>(run.ranked[static_cast<std::size_t>(k)].record)];
    run.line.Clear();
    run.line << "                " << player.name << "  " << IntDigits(player.boardImps) << "  "
             << OneDecimalDigits(player.total);
    run.report.WriteLine(run.line.View());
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
