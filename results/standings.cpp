#include "results/standings.h"

#include <algorithm>
#include <cmath>

#include "common/console.h"
#include "common/headings.h"
#include "common/numbers.h"

namespace krokit {

void BuildGameLine(LineBuilder& line, const ResultsRun& run) {
  line << run.players[static_cast<std::size_t>(run.gameCounter)].name;
  BuildGameTail(line, run.boardNumber, run.boardMatchpoints, run);
}

void BuildGameTail(LineBuilder& line, std::int16_t boardNumber, double matchpoints,
                   const TagTexts& texts) {
  line << ' ' << IntDigits(boardNumber) << "  " << texts.scoreText << "  "
       << OneDecimalDigits(matchpoints) << " (" << texts.contractText << " played by "
       << texts.declarerText << " (" << texts.lead << ") made " << texts.resultText << ')';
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
