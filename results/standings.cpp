#include "results/standings.h"

#include <algorithm>
#include <cmath>

#include "common/console.h"
#include "common/headings.h"
#include "common/numbers.h"

namespace krokit {

void BuildGameLine(LineBuilder& line, const ResultsRun& run) {
  const PlayerRecord& player = run.players[static_cast<std::size_t>(run.gameCounter)];
  line << player.name << ' ' << IntDigits(run.boardNumber) << "  " << run.scoreText << "  "
       << OneDecimalDigits(run.boardMatchpoints) << " (" << run.contractText << " played by "
       << run.declarerText << " (" << run.lead << ") made " << run.resultText << ')';
}

std::string GameLine(const ResultsRun& run) {
  LineBuilder line;
  BuildGameLine(line, run);
  return std::string(line.View());
}

void BuildStandingsLine(LineBuilder& line, const PlayerRecord& record, std::int16_t boardNumber) {
  // Before any board is scored, or after a board text that is no number, the
  // board number is 0 and there is no average to give.
  const double average = boardNumber == 0 ? 0.0 : record.total / boardNumber;
  line << "                " << record.name << "  " << OneDecimalDigits(record.total) << " ("
       << OneDecimalDigits(average) << ')';
}

std::string StandingsLine(const PlayerRecord& record, std::int16_t boardNumber) {
  LineBuilder line;
  BuildStandingsLine(line, record, boardNumber);
  return std::string(line.View());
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
