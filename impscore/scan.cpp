#include "common/scoring/boardplayers.h"
#include "common/scoring/filegame.h"
#include "common/scoring/gamescore.h"
#include "common/scoring/headings.h"
#include "common/base/numbers.h"
#include "impscore/run.h"

namespace krokit::impscore {

// A board that keeps to the roster is counted: game k goes to player
// k, and a new board begins once the roster has had its games.
void RecordHeldBoard(ImpScoreRun& run, const std::vector<PbnGame>& games) {
  // An empty roster keeps the counting, by which every game starts a board.
  const BoardPlayers players =
      run.rosterSize == 0 ? BoardPlayers{true, {}, {}} : PlayersOfBoard(games, run.roster);
  for (std::size_t k = 0; k < games.size(); ++k) {
    TakeGameOf(run, games[k], k > 0 ? &games[k - 1] : nullptr);
    if (players.matches) {
      if (++run.gameCounter > run.rosterSize) WriteImpBoardBlock(run);
      run.boardMatched = true;
      run.record = run.gameCounter;
      RecordGameScore(run, run.boardText, run.scoreText);
    } else {
      if (k == 0 && run.gameCounter > 0) WriteImpBoardBlock(run);
      if (k == 0) run.boardGames.clear();
      run.boardMatched = false;
      run.gameCounter = 1;
      run.record = players.records[static_cast<std::size_t>(k)];
      if (run.record == 0) run.gameSouth = Bounded(games[k].south.value_or(Text()), kNameLength);
      run.boardNumber = IntOfText(run.boardText);
      run.boardGames.push_back({run.record, IntOfText(run.scoreText)});
    }
    run.line.Clear();
    BuildGameLine(run.line, run);
    run.report.WriteLine(run.line.View());
  }
  if (!players.matches) {
    run.notes.roster.Add(run.boardText, players.difference);
    // The next board begins a new block, whatever the count says.
    run.gameCounter = run.rosterSize;
  }
}

void Scan(ImpScoreRun& run) {
  GameReader games(run.pbn);
  ScanGames(run, games);
}

}  // namespace krokit::impscore
