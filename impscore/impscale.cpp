#include <cstdlib>

#include "common/numbers.h"
#include "imprun.h"

namespace krokit {

namespace {

// Lowest absolute difference that earns 1, 2, ... 24 IMPs.
constexpr int kImpBounds[] = {20,   50,   90,   130,  170,  220,  270,  320,
                              370,  430,  500,  600,  750,  900,  1100, 1300,
                              1500, 1750, 2000, 2250, 2500, 3000, 3500, 4000};

}  // namespace

// Differences arrive as int: two 16-bit scores can lie 65535 apart.
int ImpsForDifference(int difference) {
  const int magnitude = std::abs(difference);
  int imps = 0;
  for (int bound : kImpBounds) {
    if (magnitude < bound) break;
    ++imps;
  }
  return difference < 0 ? -imps : imps;
}

void RecordGameScore(ImpRun& run, const Text& boardText, const Text& scoreText) {
  run.boardNumber = IntOfText(boardText);
  run.players[static_cast<std::size_t>(run.gameCounter)].boardScore = IntOfText(scoreText);
}

// Every player against every other, on the scores as they stand: a player without
// a game in the group just ended keeps the score of his last one.
void CrossImpBoard(ImpRun& run) {
  const std::size_t size = static_cast<std::size_t>(run.rosterSize);
  for (std::size_t p = 1; p <= size; ++p) {
    int sum = 0;
    for (std::size_t q = 1; q <= size; ++q) {
      if (q != p)
        sum += ImpsForDifference(int{run.players[p].boardScore} - int{run.players[q].boardScore});
    }
    run.players[p].boardImps = sum;
    // A lone player has nobody to compare with; his total stays as it is.
    if (size > 1) run.players[p].total += static_cast<double>(sum) / static_cast<double>(size - 1);
  }
}

}  // namespace krokit
