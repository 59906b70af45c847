#include "common/dos/console.h"
#include "common/scoring/headings.h"
#include "common/base/numbers.h"
#include "impscore/run.h"

namespace krokit::impscore {

// Sorted by record numbers: the roster order ties games to players and never
// changes. Only the roster's records are sorted and written.
void WriteImpStandings(ImpScoreRun& run) {
  RankByTotal(run.players, run.rosterSize, run.ranked);
  StandingsBlock& block = run.block;
  block.boardNumber = run.boardNumber;
  block.rows.clear();
  for (int k = run.rosterSize; k >= 1; --k) {
    const int record = run.ranked[static_cast<std::size_t>(k)].record;
    const ImpPlayer& player = run.players[static_cast<std::size_t>(record)];
    block.rows.push_back({record, player.total, 0, player.boardImps});
  }
  run.report.WriteLine();
  for (const StandingRow& row : block.rows) {
    run.line.Clear();
    run.line << "                " << run.players[static_cast<std::size_t>(row.record)].name
             << "  " << IntDigits(row.boardImps) << "  " << OneDecimalDigits(row.total);
    run.report.WriteLine(run.line.View());
  }
  if (run.standings.kept) run.standings.files.back().blocks.push_back(block);
}

// The description after the score is cut at 255 characters on its own.
void BuildGameLine(LineBuilder& line, const ImpScoreRun& run) {
  // A game of nobody in the roster shows its own South name.
  if (run.record > 0)
    line << run.players[static_cast<std::size_t>(run.record)].name;
  else
    line << PadRight(run.gameSouth, run.roster.empty() ? 0 : run.roster.front().size());
  line << ' '
       << IntDigits(run.boardNumber) << "  " << run.scoreText << "  ";
  LineBuilder description;
  description << " (" << run.contractText << " played by " << run.declarerText << " ("
              << run.lead << ") made " << run.resultText << ')';
  line << description.View().substr(0, kMaxText);
}

// The board text is already that of the new group's first game.
void WriteImpBoardBlock(ImpScoreRun& run) {
  CrossImpBoard(run);
  WriteImpStandings(run);
  run.gameCounter = 1;
  WriteBoardHeading(run.report, run.boardText);
}

}  // namespace krokit::impscore
