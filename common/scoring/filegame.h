#pragma once
// A game of a PBN file taken into a scoring run (results' or impscore's run: both
// hold the game tags, the file's notes, the standings kept for the page and the
// report), the same way in both programs.

#include "common/scoring/gamescore.h"
#include "common/scoring/headings.h"
#include "common/scoring/pbngame.h"

namespace krokit {

// The game's texts taken (those it lacks from `before`, the game before it on its
// board, if any), the file's event and date kept, the file heading written at the
// first game of board 1.
template <class ScoringRun>
void TakeGameOf(ScoringRun& run, const PbnGame& game, const PbnGame* before) {
  const bool firstOfFile = run.notes.games == 0;
  if (EventSought(run) && game.event) run.eventText = *game.event;
  if (run.standings.kept && game.date && run.standings.files.back().dateText.empty())
    run.standings.files.back().dateText = *game.date;
  // TakeGame leaves the board text at the game's board.
  run.notes.Count(TakeGame(run, game, before), run.boardText);
  if (game.board) run.notes.anyBoard = true;
  if (firstOfFile && game.south && run.boardText == "1") {
    run.southName = *game.south;
    WriteFileHeading(run.report, run.eventText, run.southName, run.rosterSize == 1);
  }
}

}  // namespace krokit
