#pragma once
// The games of one PBN file scored board by board into the report. A board's games
// are held until the board ends (a game of another board, or the end of the file),
// so that the players they go to are known before its first line is written.

#include <utility>
#include <vector>

#include "common/scoring/boardplayers.h"
#include "common/scoring/filegame.h"
#include "common/scoring/pbngame.h"
#include "results/run.h"
#include "results/standings.h"

namespace krokit::results {

// The matchpoints of the game at hand added to its player, its line written.
void FinishGame(ResultsRun& run);

// `scoreOne(run)` sets the board number and matchpoints of the game at hand from
// the listing. A board that keeps to the roster is counted: game k
// goes to player k, and a new board begins once the roster has had its games.
template <class ScoreOne>
void ScoreHeldBoard(ResultsRun& run, const std::vector<PbnGame>& games, ScoreOne& scoreOne) {
  // An empty roster keeps the counting, by which every game starts a board.
  const BoardPlayers players =
      run.rosterSize == 0 ? BoardPlayers{true, {}, {}} : PlayersOfBoard(games, run.roster);
  for (std::size_t k = 0; k < games.size(); ++k) {
    TakeGameOf(run, games[k], k > 0 ? &games[k - 1] : nullptr);
    run.boardMatchpoints = 0;
    if (players.matches) {
      if (++run.gameCounter > run.rosterSize) WriteBoardBlock(run);
      run.record = run.gameCounter;
    } else {
      if (k == 0 && run.gameCounter > 0) WriteBoardBlock(run);
      run.gameCounter = 1;
      run.record = players.records[k];
      if (run.record == 0) run.gameSouth = Bounded(games[k].south.value_or(Text()), kNameLength);
    }
    scoreOne(run);
    FinishGame(run);
  }
  if (!players.matches) {
    run.notes.roster.Add(run.boardText, players.difference);
    // The next board begins a new block, whatever the count says.
    run.gameCounter = run.rosterSize;
  }
}

// Every game `games.Next(PbnGame&)` gives, board by board.
template <class Games, class ScoreOne>
void ScoreGames(ResultsRun& run, Games& games, ScoreOne scoreOne) {
  std::vector<PbnGame> board;
  PbnGame game;
  while (games.Next(game)) {
    if (!board.empty() && game.board != board.front().board) {
      ScoreHeldBoard(run, board, scoreOne);
      board.clear();
    }
    board.push_back(std::move(game));
  }
  if (!board.empty()) ScoreHeldBoard(run, board, scoreOne);
}

}  // namespace krokit::results
