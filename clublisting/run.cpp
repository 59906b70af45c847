/*
 * Takes one run through four steps, each needing the earlier ones' results.
 */
#include "clublisting/run.h"

namespace krokit::clublisting {

int ClubListing(ClubListingRun& run) {
  ReadClub(run);
  TakeResults(run);
  Matchpoint(run);
  WriteListing(run);
  return 0;
}

}  // namespace krokit::clublisting
