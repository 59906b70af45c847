#pragma once
// The headings that both scoring reports (results.res and the IMP report) write
// alike, to the report and to the console.

#include "common/text.h"
#include "common/textfile.h"

namespace krokit {

// At the South tag of the first board's first game. The console has one empty
// line more after the event than the report; a roster of one player gets the
// line "       NAME's Results".
void WriteFileHeading(TextWriter& report, const Text& eventText, const Text& southName,
                      bool solo);

// Between two boards: an empty line, then "Board " and the new board's text.
void WriteBoardHeading(TextWriter& report, const Text& boardText);

// The tag tests' actions on the caller's own thread, for both scoring programs:
// a game goes to `RecordGame` at once, a file heading is written at once, and no
// game has been met while the game counter is 0.
template <class Run, void (*RecordGame)(Run&)>
struct ActNow {
  Run& run;
  void Game() { RecordGame(run); }
  void Heading() {
    WriteFileHeading(run.report, run.eventText, run.southName, run.rosterSize == 1);
  }
  bool BeforeFirstGame() const { return run.gameCounter == 0; }
};

}  // namespace krokit
