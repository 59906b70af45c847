#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include "common/base/numbers.h"
#include "impscore/run.h"

namespace krokit::impscore {

namespace {

// Lowest absolute difference that earns 1, 2, ... 24 IMPs.
constexpr int kImpBounds[] = {20,   50,   90,   130,  170,  220,  270,  320,
                              370,  430,  500,  600,  750,  900,  1100, 1300,
                              1500, 1750, 2000, 2250, 2500, 3000, 3500, 4000};

}  // namespace

// Differences arrive as int: two 16-bit scores can lie 65535 apart.
int ImpsForDifference(int difference) {
  const int magnitude = std::abs(difference);
  int imps = 0;  // the bounds it reaches
  while (imps < static_cast<int>(std::size(kImpBounds)) && magnitude >= kImpBounds[imps]) ++imps;
  return difference < 0 ? -imps : imps;
}

void RecordGameScore(ImpScoreRun& run, const Text& boardText, const Text& scoreText) {
  run.boardNumber = IntOfText(boardText);
  run.players[static_cast<std::size_t>(run.gameCounter)].boardScore = IntOfText(scoreText);
}

namespace {

// A board that does not keep to the roster: each of its games against every other,
// the sums going to the games' players; a player without a game there gains nothing.
void CrossImpGames(ImpScoreRun& run) {
  const std::size_t size = static_cast<std::size_t>(run.rosterSize);
  for (std::size_t p = 1; p <= size; ++p) run.players[p].boardImps = 0;
  const std::vector<std::pair<int, std::int16_t>>& games = run.boardGames;
  std::vector<int> sums(games.size(), 0);
  for (std::size_t a = 0; a < games.size(); ++a) {
    for (std::size_t b = a + 1; b < games.size(); ++b) {
      const int imps = ImpsForDifference(int{games[a].second} - int{games[b].second});
      sums[a] += imps;
      sums[b] -= imps;
    }
  }
  for (std::size_t a = 0; a < games.size(); ++a) {
    if (games[a].first == 0) continue;
    ImpPlayer& player = run.players[static_cast<std::size_t>(games[a].first)];
    player.boardImps = sums[a];
    if (games.size() > 1)
      player.total += static_cast<double>(sums[a]) / static_cast<double>(games.size() - 1);
  }
}

}  // namespace

// Every player against every other, on the scores as they stand: a player without
// a game in the group just ended keeps the score of his last one.
void CrossImpBoard(ImpScoreRun& run) {
  if (!run.boardMatched) {
    CrossImpGames(run);
    return;
  }
  const std::size_t size = static_cast<std::size_t>(run.rosterSize);
  // The scale is symmetric: what p wins against q, q loses against p.
  for (std::size_t p = 1; p <= size; ++p) run.players[p].boardImps = 0;
  for (std::size_t p = 1; p <= size; ++p) {
    for (std::size_t q = p + 1; q <= size; ++q) {
      const int imps =
          ImpsForDifference(int{run.players[p].boardScore} - int{run.players[q].boardScore});
      run.players[p].boardImps += imps;
      run.players[q].boardImps -= imps;
    }
  }
  for (std::size_t p = 1; p <= size; ++p) {
    const int sum = run.players[p].boardImps;
    // A lone player has nobody to compare with; his total stays as it is.
    if (size > 1) run.players[p].total += static_cast<double>(sum) / static_cast<double>(size - 1);
  }
}

}  // namespace krokit::impscore
