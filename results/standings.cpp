/*
 * Formats the report's game lines and standings, and opens the block of a new board. All of it
 * works on the shared run: a board block ranks the totals gathered so far, writes them, then
 * restarts the game count. It must therefore come before the new board's first game is scored.
 */
#include "results/standings.h"

#include "common/dos/console.h"
#include "common/scoring/headings.h"
#include "common/base/numbers.h"

namespace krokit::results {

void BuildGameLine(LineBuilder& line, const ResultsRun& run) {
  // A game of nobody in the roster shows its own South name.
  if (run.record > 0)
    line << run.players[static_cast<std::size_t>(run.record)].name;
  else
    line << PadRight(run.gameSouth, run.roster.empty() ? 0 : run.roster.front().size());
  line << ' '
       << IntDigits(run.boardNumber) << "  " << run.scoreText << "  "
       << OneDecimalDigits(run.boardMatchpoints) << " (" << run.contractText << " played by "
       << run.declarerText << " (" << run.lead << ") made " << run.resultText << ')';
}

double AverageOf(double total, std::int16_t boardNumber) {
  // The board number stands in for the count of boards: a total of 12 after board 8 gives 1.5.
  return boardNumber == 0 ? 0.0 : total / boardNumber;
}

void BuildStandingsLine(LineBuilder& line, const Text& name, const StandingRow& row) {
  line << "                " << name << "  " << OneDecimalDigits(row.total) << " ("
       << OneDecimalDigits(row.average) << ')';
}

void WriteStandings(ResultsRun& run) {
  // Only the roster's records are sorted and written; the player table keeps its order.
  RankByTotal(run.players, run.rosterSize, run.ranked);
  StandingsBlock& block = run.block;
  block.boardNumber = run.boardNumber;
  block.rows.clear();
  // Ranks start at 1 and rise with the total, so counting down puts the leader first.
  for (int r = run.rosterSize; r >= 1; --r) {
    const int record = run.ranked[static_cast<std::size_t>(r)].record;
    const double total = run.players[static_cast<std::size_t>(record)].total;
    block.rows.push_back({record, total, AverageOf(total, run.boardNumber), 0});
  }
  run.report.WriteLine();
  for (const StandingRow& row : block.rows) {
    run.line.Clear();
    BuildStandingsLine(run.line, run.players[static_cast<std::size_t>(row.record)].name, row);
    run.report.WriteLine(run.line.View());
  }
  // Keeps a copy, since the block is cleared and refilled at the next standings.
  if (run.standings.kept && !run.standings.files.empty())
    run.standings.files.back().blocks.push_back(block);
}

void WriteBoardBlock(ResultsRun& run) {
  WriteStandings(run);
  // The game at hand is already the new board's first, hence 1 and not 0.
  run.gameCounter = 1;
  WriteBoardHeading(run.report, run.boardText);
}

}  // namespace krokit::results
