#pragma once
// The club listing of an evening, from the ScoreTable sections of the club's own
// PBN file: every board's results, North-South's score and matchpoints, highest
// first, in the layout that results reads.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/scoring/scoretable.h"

namespace krokit::clublisting {

// Where the new listing is written before it takes the listing's name: beside it.
inline constexpr std::string_view kTemporaryName = "_Club.tx_";

struct ListedResult {
  int score = 0;            // North-South's
  double matchpoints = 0;   // North-South's
  bool clubMatchpoints = false;  // the row held the club's own (MP_NS)
  std::string detail;       // contract, declarer, result and pairs, for the reader
  std::string section;      // the row's Section, empty without one
};

struct ListedBoard {
  int board = 0;
  std::vector<ListedResult> results;  // highest score first once matchpointed
  double top = 0;
  bool tableTag = false;     // the board has a ScoreTable tag
  bool tableRead = false;    // and a table that could be read
  std::size_t tables = 0;    // its tables that gave results (one per game of the board)
  std::size_t leftOut = 0;   // rows with no usable result
  bool inImps = false;       // its table is scored in IMPs
  bool mixedSections = false;  // results of several sections matchpointed together
  bool mixedTables = false;    // results of several tables matchpointed together
};

struct ClubListingRun {
  std::string inputName;    // CLUB.pbn as given
  std::string listingName;  // LISTING.txt as given, or the input's name with "txt"
  std::string temporaryName;
  bool sectionAsked = false;  // --section NAME
  std::string section;
  ClubFile club;
  std::vector<ListedBoard> boards;  // by board number
  double top = 0;                   // the listing's header top
};

// Stops the run (StopRun) on the club's file for the reason `why`: no listing is
// written.
[[noreturn]] void StopWithoutListing(const ClubListingRun& run, const std::string& why);

// The listing's name when none is given: the input's with "txt" for its
// extension (or ".txt" added to a name without one).
std::string ListingNameFor(std::string_view inputName);

// The names checked and the club's file read whole; its notes given. A file with
// no ScoreTable at all, or a listing that would be the input, stops the run.
void ReadClub(ClubListingRun& run);

// Every board's usable results from its tables, in board order; what is left out
// noted. No board with a result stops the run.
void TakeResults(ClubListingRun& run);

// Each board's matchpoints (the club's, or computed from the scores: 2 for each
// result below, 1 for each equal one), its results in order and its top; the
// listing's top.
void Matchpoint(ClubListingRun& run);

// A text that may stand in the listing: printable, and holding none of the words
// results looks for in it (a heading, the top, the averaging rule).
bool Listable(std::string_view text);

// The listing's text, and its writing beside the listing and renaming over it.
std::string ListingText(const ClubListingRun& run);
void WriteListing(const ClubListingRun& run);

// The whole run; gives the exit status.
int ClubListing(ClubListingRun& run);

}  // namespace krokit::clublisting
