#include "results/standings.h"

#include "common/console.h"
#include "common/headings.h"
#include "common/numbers.h"

namespace krokit {

void BuildGameLine(LineBuilder& line, const ResultsRun& run) {
  line << run.players[static_cast<std::size_t>(run.gameCounter)].name << ' '
       << IntDigits(run.boardNumber) << "  " << run.scoreText << "  "
       << OneDecimalDigits(run.boardMatchpoints) << " (" << run.contractText << " played by "
       << run.declarerText << " (" << run.lead << ") made " << run.resultText << ')';
}

void BuildStandingsLine(LineBuilder& line, const PlayerRecord& record, std::int16_t boardNumber) {
  // Before any board is scored, or after a board text that is no number, the
  // board number is 0 and there is no average to give.
  const double average = boardNumber == 0 ? 0.0 : record.total / boardNumber;
  line << "                " << record.name << "  " << OneDecimalDigits(record.total) << " ("
       << OneDecimalDigits(average) << ')';
}

void WriteStandings(ResultsRun& run) {
  // Only the roster's records are sorted and written; the player table keeps its order.
  RankByTotal(run.players, run.rosterSize, run.ranked);
  run.report.WriteLine();
  for (int r = run.rosterSize; r >= 1; --r) {
    const RankedRecord& ranked = run.ranked[static_cast<std::size_t>(r)];
    run.line.Clear();
    BuildStandingsLine(run.line, run.players[static_cast<std::size_t>(ranked.record)],
                       run.boardNumber);
    run.report.WriteLine(run.line.View());
  }
}

void WriteBoardBlock(ResultsRun& run) {
  WriteStandings(run);
  run.gameCounter = 1;
  WriteBoardHeading(run.report, run.boardText);
}

}  // namespace krokit
