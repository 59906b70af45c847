#pragma once
// The lines of results.res that show scores: the game line, the standings after
// a board and at the end of the run, and the block that opens a new board.

#include <string>

#include "results/run.h"

namespace krokit::results {

// "Ann   7  420  5.5 (4S played by S (HK) made 10)" for the game just scored by
// the player of the game counter: the layout of the game line.
void BuildGameLine(LineBuilder& line, const ResultsRun& run);

// Sixteen blanks, the name, the total and, in brackets, the total per board: the
// line of a standings row.
void BuildStandingsLine(LineBuilder& line, const Text& name, const StandingRow& row);

// The total per board; 0 before any board is scored or after a board text that
// is no number, where there is no average to give.
double AverageOf(double total, std::int16_t boardNumber);

// The players of the roster, highest total first, after an empty line. The
// player table itself keeps its order.
void WriteStandings(ResultsRun& run);

// A new board begins: the standings after the last one, then its heading. The
// board text is already the new board's; the board number still the old one's.
void WriteBoardBlock(ResultsRun& run);

}  // namespace krokit::results
