#pragma once
// The club's result listing of a session: a header naming the matchpoint top,
// then per board a heading "Board - NN" and its results, highest score first,
// the score in the five columns under the start of the board key and the
// matchpoints, four wide, six columns right of it.

#include <vector>

#include "output.h"

namespace krokit::bench {

// Column (from 1) at which every board key starts.
inline constexpr int kBoardColumn = 7;

// `top` is the matchpoints of a board's best result; `average` adds a header
// line asking for neighbour averages between listed scores.
void WriteListingHeader(Output& out, int top, bool average);

// One board: heading, the results (North-South scores, any order; sorted here)
// with matchpoints of one per result beaten and a half per result tied, and an
// empty line.
void WriteListingBoard(Output& out, int board, std::vector<int> scores);

}  // namespace krokit::bench
