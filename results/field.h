#pragma once
// The field of a board for the page: the results its listing holds under the
// board's heading, read as ScoreBoard reads them.

#include <vector>

#include "common/base/text.h"
#include "common/scoring/runstandings.h"
#include "results/heldlisting.h"

namespace krokit::results {

// The lines from the board's first heading to the next line holding "Board" whose
// score field is a number: that score and the line's matchpoints. None when the
// listing has no heading of the board.
std::vector<FieldResult> BoardResults(const HeldListing& listing, const Text& boardText);

}  // namespace krokit::results
