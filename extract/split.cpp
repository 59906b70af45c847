/*
 * Divides the input into games and drops those whose West tag does not name the robot. A first
 * pass finds the tag that begins a game; a second feeds each line to SplitLine, which writes the
 * open game to tmp2.tmp. The next game's first line, or the end of the input, moves that game on
 * to tmp.tmp. The run carries gameOpen, inCommentary and the tally from line to line.
 */
#include <string>

#include "common/base/numbers.h"
#include "common/base/pbntag.h"
#include "common/dos/program.h"
#include "extract/run.h"

namespace krokit::extract {

// One Event tag anywhere settles it, even after Board tags; a file with neither gives Event too.
// The reader is left moved, so SplitInput rewinds it.
std::string_view GameTagOf(TextReader& file) {
  bool boards = false;
  while (!file.AtEnd()) {
    const Text line = file.ReadLine();
    if (HoldsTag(line, kEventTag)) return kEventTag;
    boards = boards || HoldsTag(line, kBoardTag);
  }
  return boards ? kBoardTag : kEventTag;
}

void SplitLine(ExtractRun& run, const Text& line) {
  if (HoldsTag(line, run.gameTag)) {
    // The finished game must leave tmp2.tmp before that file is created afresh for the next one.
    if (run.gameOpen) StoreGame(run);
    ++run.gameTally;
    run.currentGame.CreateTemporary(kCurrentGameName);
    run.gameOpen = true;
  }
  if (Holds(line, "{")) run.inCommentary = true;
  if (run.inCommentary && HoldsTag(line, run.gameTag)) ++run.hiddenGames;
  if (!run.inCommentary && run.gameOpen) run.currentGame.WriteLine(line);
  if (Holds(line, "}")) run.inCommentary = false;
  // Robot test: a West tag line that does not name the robot drops the game.
  if (run.gameOpen && HoldsTag(line, "West") && !Holds(line, "KRO") && !Holds(line, "Kro")) {
    // Takes back the count made at the game's first line. With gameOpen false its remaining lines
    // are not written, and the game is not stored.
    --run.gameTally;
    run.currentGame.Close();
    run.gameOpen = false;
  }
}

void SplitInput(ExtractRun& run) {
  run.gameTag = GameTagOf(run.input);
  if (run.gameTag != kEventTag)
    Note(run.inputName + ": no Event tags; its games begin at its Board tags");
  run.gameTally = 0;
  run.input.Rewind();
  run.gameOpen = false;
  for (long long lineNumber = 1; !run.input.AtEnd(); ++lineNumber) {
    const bool wasInCommentary = run.inCommentary;
    run.line = run.input.ReadLine();
    SplitLine(run, run.line);
    if (run.inCommentary && !wasInCommentary) run.openingLine = lineNumber;
  }
  // The reading rule leaves out what follows a "{" never closed or a Ctrl-Z: the
  // games there are counted without their lines, or not at all.
  if (run.inCommentary)
    Note(run.inputName + ": line " + std::to_string(run.openingLine) +
         ": a \"{\" that no later \"}\" closes: every line after it is left out, and the "
         "games after it are filed without their lines");
  if (run.input.Offset() < run.input.Size() && !OnlyEndBytesFollow(run.input))
    Note(run.inputName + ": a Ctrl-Z ends the file before its end: the games after it are not read");
  // No later tag line comes to store the last game.
  if (run.gameOpen) StoreGame(run);
  run.candidates.Close();
  run.input.Close();
  if (run.hiddenGames > 0)
    Note(run.inputName + ": " + IntStr(run.hiddenGames) +
         (run.hiddenGames == 1 ? " game begins" : " games begin") +
         " on a line of commentary, which is not copied: its lines go with the game "
         "before, and the games after it answer to a number one lower");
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
