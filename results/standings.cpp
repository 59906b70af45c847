#include "results/standings.h"

#include <algorithm>
#include <cmath>

#include "common/console.h"
#include "common/headings.h"
#include "common/numbers.h"

namespace krokit {

namespace {

constexpr double kFastLimit = 1e6;
constexpr double kBoundaryMargin = 1e-6;

}  // namespace

// Halves (matchpoints and their sums) are exact as they stand. Other values far
// from a rounding boundary have no written digit that depends on the 15
// significant digits RealStr first takes: their tenths are read off the
// hundredths. The rest goes to RealStr itself.
std::string OneDecimal(double value) {
  const double size = std::fabs(value);
  if (!(size < kFastLimit)) return RealStr(value, 3, 1);
  const double hundredths = std::floor(size * 100);
  const double rest = size * 100 - hundredths;
  long long tenths;
  if (std::floor(size * 2) == size * 2) {
    tenths = static_cast<long long>(size * 10);
  } else if (rest > kBoundaryMargin && rest < 1 - kBoundaryMargin) {
    const long long digits = static_cast<long long>(hundredths);
    tenths = digits / 10 + (digits % 10 >= 5 ? 1 : 0);
  } else {
    return RealStr(value, 3, 1);
  }
  std::string text = value < 0 && tenths != 0 ? "-" : "";
  text += IntStr(tenths / 10);
  text += '.';
  text += static_cast<char>('0' + tenths % 10);
  if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
  return text;
}

std::string GameLine(const ResultsRun& run) {
  const PlayerRecord& player = run.players[static_cast<std::size_t>(run.gameCounter)];
  std::string line;
  line.reserve(96);  // one allocation for the usual line
  line += player.name;
  line += ' ';
  line += IntStr(run.boardNumber);
  line += "  ";
  line += run.scoreText;
  line += "  ";
  line += OneDecimal(run.boardMatchpoints);
  line += " (";
  line += run.contractText;
  line += " played by ";
  line += run.declarerText;
  line += " (";
  line += run.lead;
  line += ") made ";
  line += run.resultText;
  line += ')';
  return line;
}

std::string StandingsLine(const PlayerRecord& record, std::int16_t boardNumber) {
  // Before any board is scored, or after a board text that is no number, the
  // board number is 0 and there is no average to give.
  const double average = boardNumber == 0 ? 0.0 : record.total / boardNumber;
  std::string line(16, ' ');
  line.reserve(48);
  line += record.name;
  line += "  ";
  line += OneDecimal(record.total);
  line += " (";
  line += OneDecimal(average);
  line += ')';
  return line;
}

void WriteStandings(ResultsRun& run) {
  // Only the roster's records are sorted and written.
  std::copy(run.players.begin() + 1, run.players.begin() + 1 + run.rosterSize,
            run.sorted.begin() + 1);
  if (run.rosterSize >= 2) SortByTotal(run.sorted, 1, run.rosterSize);
  run.report.WriteLine();
  for (int r = run.rosterSize; r >= 1; --r)
    run.report.WriteLine(StandingsLine(run.sorted[static_cast<std::size_t>(r)], run.boardNumber));
}

void WriteBoardBlock(ResultsRun& run) {
  WriteStandings(run);
  run.gameCounter = 1;
  WriteBoardHeading(run.report, run.boardText);
}

}  // namespace krokit
