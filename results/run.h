#pragma once
// The state of one results run: the report, the player tables, the texts of the
// last tags met and what the listing reader keeps. The procedures of the program
// all work on one ResultsRun.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/scoring/filenotes.h"
#include "common/scoring/pbngame.h"
#include "common/scoring/roster.h"
#include "common/scoring/runstandings.h"
#include "common/scoring/tagscan.h"
#include "common/base/text.h"
#include "common/dos/dosfs.h"
#include "common/dos/textfile.h"
#include "results/heldlisting.h"

namespace krokit::results {

// The "*.txt" files of the folder, as listed (in the order the file system gives
// them), and found by name as the file layer finds a name (NameIndex).
class FolderListings {
 public:
  FolderListings() = default;
  explicit FolderListings(const std::vector<std::string>& names);
  // The name as stored; empty when none matches.
  std::string StoredName(const std::string& wanted) const;
  std::string first;  // the first of the listing, empty when there is none
  // The first that holds a board heading ("Board - "), read once; empty when none does.
  const std::string& FirstWithHeading();

 private:
  std::vector<std::string> names_;
  bool sought_ = false;
  std::string withHeading_;
  NameIndex index_;
};

struct PlayerRecord {
  Text name;  // at most 15 characters, padded to the longest of its roster
  double total = 0;
};

// Records 1 to 100; index 0 is never used. Records beyond the roster size keep
// what an earlier file left.
using PlayerTable = std::array<PlayerRecord, kMaxPlayers + 1>;

// What the listing's header gives and what the scoring of one game leaves.
struct ListingScore {
  double topValue = 0;  // kept from an earlier listing when one names no Top
  bool averageFlag = false;
  std::int16_t boardNumber = 0;
  double boardMatchpoints = 0;
};

struct ResultsRun : GameTags, ListingScore {
  TextWriter report;  // results.res, open for the whole run
  TagScanner pbn;

  PlayerTable players;  // game k of a board belongs to record k
  RankedTable ranked;   // the order the standings are written in
  int rosterSize = 0;
  int gameCounter = 0;  // games since the current board began
  int record = 0;       // the player record of the game at hand; 0: nobody's
  std::vector<Text> roster;  // the names of board 1, padded
  Text gameSouth;       // the South name of the game at hand
  FileNotes notes;      // what the file departs in
  bool reportWrong = false;  // a file's report is known wrong: exit status 1

  // Per PBN file.
  std::vector<std::string> pbnNames;  // the folder's "*.pbn", as listed
  std::string pbnName;
  std::string listingName;
  std::string listingFound;  // the last name a "*.txt" search gave
  std::string listingFile;   // the listing's name as stored, which it is read by
  FolderListings listings;   // the folder's "*.txt", listed once a run
  std::vector<std::string> boardsNotListed;  // board texts of the file the listing lacks
  std::unordered_set<int> fieldsKept;  // the boards of the file whose field the page holds

  HeldListing listing;  // the listing of the PBN file at hand
  LineBuilder line;  // the report line at hand
  StandingsBlock block;  // the standings block at hand
  RunStandings standings;  // what results.html shows, kept when it is asked for
};

// The whole run in the current folder: results.res and, with `page`, results.html;
// gives the exit status.
int RunResults(bool page);

}  // namespace krokit::results
