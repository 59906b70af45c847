// clublisting: the club result listing that results reads, from the ScoreTable
// sections of a club's own PBN file.

#include <cstdio>

#include "clublisting/run.h"
#include "common/dos/dosfs.h"
#include "common/dos/folderlock.h"
#include "common/dos/program.h"

int main(int argc, char** argv) {
  const krokit::ProgramInfo info{
      "clublisting", "clublisting [--section NAME] CLUB.pbn [LISTING.txt]",
      "Writes the club result listing of CLUB.pbn, a club's PBN file with the results\n"
      "of every table in ScoreTable sections: under each board's heading its results,\n"
      "North-South's score and matchpoints, highest first, in the layout results reads.\n"
      "The listing is LISTING.txt, by default CLUB.txt; an existing one is replaced\n"
      "once the new text is complete. The club's own matchpoints are kept where the\n"
      "table has them, otherwise computed from the scores (2 for each result below,\n"
      "1 for each equal one); a score missing from the table is computed from the\n"
      "contract, declarer, result and the board's vulnerability.",
      {{"--section", "list the results of that section only (the table's Section column)",
        "NAME"}}};
  // The frame holds the operands to the usage line: one club file, one listing at most.
  return krokit::RunProgram(argc, argv, info, [](const std::vector<std::string>& arguments) {
    krokit::clublisting::ClubListingRun run;
    run.inputName = arguments[0];
    run.listingName =
        arguments.size() > 1 ? arguments[1] : krokit::clublisting::ListingNameFor(arguments[0]);
    run.sectionAsked = krokit::OptionGiven("--section");
    run.section = krokit::OptionValue("--section");
    // The new listing is built under a fixed name beside the listing.
    krokit::LockFolder(krokit::ArgumentDirectory(run.listingName));
    return krokit::clublisting::ClubListing(run);
  });
}
