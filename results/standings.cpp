#include "results/standings.h"

#include <algorithm>
#include <cmath>

#include "common/console.h"
#include "common/headings.h"
#include "common/numbers.h"

namespace krokit {

void AppendGameLine(std::string& line, const ResultsRun& run) {
  const PlayerRecord& player = run.players[static_cast<std::size_t>(run.gameCounter)];
  line += player.name;
  line += ' ';
  AppendInt(line, run.boardNumber);
  line += "  ";
  line += run.scoreText;
  line += "  ";
  AppendOneDecimal(line, run.boardMatchpoints);
  line += " (";
  line += run.contractText;
  line += " played by ";
  line += run.declarerText;
  line += " (";
  line += run.lead;
  line += ") made ";
  line += run.resultText;
  line += ')';
}

std::string GameLine(const ResultsRun& run) {
  std::string line;
  AppendGameLine(line, run);
  return line;
}

void AppendStandingsLine(std::string& line, const PlayerRecord& record, std::int16_t boardNumber) {
  // Before any board is scored, or after a board text that is no number, the
  // board number is 0 and there is no average to give.
  const double average = boardNumber == 0 ? 0.0 : record.total / boardNumber;
  line.append(16, ' ');
  line += record.name;
  line += "  ";
  AppendOneDecimal(line, record.total);
  line += " (";
  AppendOneDecimal(line, average);
  line += ')';
}

std::string StandingsLine(const PlayerRecord& record, std::int16_t boardNumber) {
  std::string line;
  AppendStandingsLine(line, record, boardNumber);
  return line;
}

void WriteStandings(ResultsRun& run) {
  // Only the roster's records are sorted and written.
  std::copy(run.players.begin() + 1, run.players.begin() + 1 + run.rosterSize,
            run.sorted.begin() + 1);
  if (run.rosterSize >= 2) SortByTotal(run.sorted, 1, run.rosterSize);
  run.report.WriteLine();
  for (int r = run.rosterSize; r >= 1; --r) {
    run.line.clear();
    AppendStandingsLine(run.line, run.sorted[static_cast<std::size_t>(r)], run.boardNumber);
    run.report.WriteLine(run.line);
  }
}

void WriteBoardBlock(ResultsRun& run) {
  WriteStandings(run);
  run.gameCounter = 1;
  WriteBoardHeading(run.report, run.boardText);
}

}  // namespace krokit
