#include "results/standings.h"

#include "common/console.h"
#include "common/numbers.h"

namespace krokit {

namespace {

std::string OneDecimal(double value) { return RealStr(value, 3, 1); }

}  // namespace

std::string GameLine(const ResultsRun& run) {
  const PlayerRecord& player = run.players[static_cast<std::size_t>(run.gameCounter)];
  return player.name + " " + IntStr(run.boardNumber) + "  " + run.scoreText + "  " +
         OneDecimal(run.boardMatchpoints) + " (" + run.contractText + " played by " +
         run.declarerText + " (" + run.lead + ") made " + run.resultText + ")";
}

std::string StandingsLine(const PlayerRecord& record, std::int16_t boardNumber) {
  // Before any board is scored, or after a board text that is no number, the
  // board number is 0 and there is no average to give.
  const double average = boardNumber == 0 ? 0.0 : record.total / boardNumber;
  return std::string(16, ' ') + record.name + "  " + OneDecimal(record.total) + " (" +
         OneDecimal(average) + ")";
}

void WriteStandings(ResultsRun& run) {
  run.sorted = run.players;
  if (run.rosterSize >= 2) SortByTotal(run.sorted, 1, run.rosterSize);
  run.report.WriteLine();
  for (int r = run.rosterSize; r >= 1; --r)
    run.report.WriteLine(StandingsLine(run.sorted[static_cast<std::size_t>(r)], run.boardNumber));
}

void WriteBoardBlock(ResultsRun& run) {
  WriteStandings(run);
  run.gameCounter = 1;
  run.report.WriteLine();
  WriteLine();
  WriteLine("Board " + run.boardText);
  run.report.WriteLine("Board " + run.boardText);
}

}  // namespace krokit
