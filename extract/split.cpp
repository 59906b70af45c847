#include "extract/run.h"

namespace krokit::extract {

void SplitLine(ExtractRun& run, const Text& line) {
  if (Holds(line, "Event")) {
    if (run.gameOpen) StoreGame(run);
    ++run.gameTally;
    run.currentGame.CreateTemporary(kCurrentGameName);
    run.gameOpen = true;
  }
  if (Holds(line, "{")) run.inCommentary = true;
  if (!run.inCommentary && run.gameOpen) run.currentGame.WriteLine(line);
  if (Holds(line, "}")) run.inCommentary = false;
  // Robot test: a West line that does not name the robot drops the game.
  if (run.gameOpen && Holds(line, "West") && !Holds(line, "KRO") && !Holds(line, "Kro")) {
    --run.gameTally;
    run.currentGame.Close();
    run.gameOpen = false;
  }
}

void SplitInput(ExtractRun& run) {
  run.gameTally = 0;
  run.input.Rewind();
  run.gameOpen = false;
  while (!run.input.AtEnd()) {
    run.line = run.input.ReadLine();
    SplitLine(run, run.line);
  }
  if (run.gameOpen) StoreGame(run);
  run.candidates.Close();
  run.input.Close();
}

void StoreGame(ExtractRun& run) {
  run.currentGame.Close();
  TextReader game;
  game.Open(kCurrentGameName);
  while (!game.AtEnd()) run.candidates.WriteLine(game.ReadLine());
  game.Close();
  run.gameOpen = false;
}

}  // namespace krokit::extract
