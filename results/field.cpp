/*
 * Finds the first line holding the board's key and uses the key's column there to read a score and
 * its matchpoints from the lines below, up to the next line holding "Board".
 */
#include "results/field.h"

#include <algorithm>

#include "common/base/numbers.h"
#include "results/listing.h"

namespace krokit::results {

std::vector<FieldResult> BoardResults(const HeldListing& listing, const Text& boardText) {
  std::vector<FieldResult> results;
  HeldListingCursor cursor(listing);
  const Text key = listing::BoardKey(boardText);
  std::string_view line;
  if (!cursor.ReadToLineHolding(key, line)) return results;
  const std::size_t column = Pos(key, line);
  while (!cursor.AtEnd()) {
    cursor.ReadLine(line);
    if (Holds(line, "Board")) break;
    Text field(listing::ScoreField(line, column));
    // A negative score is read without its blanks, as ScoreBoard reads it.
    if (Holds(field, "-")) field.erase(std::remove(field.begin(), field.end(), ' '), field.end());
    std::int16_t score = 0;
    // A line whose field is no number is skipped without ending the board, so results after it
    // still count.
    if (!ParseInt16(field, score)) continue;
    results.push_back({score, FieldMatchpoints(line, column)});
  }
  return results;
}

}  // namespace krokit::results
