#pragma once
// The standings of a scoring run as its writers take them: the report writes each
// block from a StandingsBlock, and the page, when one is asked for, reads the
// same blocks kept in a RunStandings. So the two cannot disagree.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/base/text.h"

namespace krokit {

// One line of a standings block: the player's record (from 1, roster order) and
// the numbers the line shows.
struct StandingRow {
  int record = 0;
  double total = 0;
  double average = 0;  // results: the total per board
  int boardImps = 0;   // impscore: the IMP sum of the board just scored
};

// A block as written: highest total first, after the board `boardNumber`.
struct StandingsBlock {
  std::int16_t boardNumber = 0;
  std::vector<StandingRow> rows;
};

// A game line's values (results).
struct GameRow {
  std::int16_t boardNumber = 0;
  int record = 0;
  double matchpoints = 0;
  Text scoreText;
  Text contractText;
  Text declarerText;
  Text lead;
  Text resultText;
  Text southName = {};  // the game's South, for a game of nobody in the roster (record 0)
};

// A result of the club listing as results reads it: its score and matchpoints.
struct FieldResult {
  int score = 0;
  double matchpoints = 0;
};

// The field of one board: the results listed under its heading (results).
struct BoardField {
  std::int16_t boardNumber = 0;
  std::vector<FieldResult> results;
};

// One PBN file of the run, in the order the report takes them.
struct FileStandings {
  std::string pbnName;
  std::string listingName;  // results; impscore: the report's name
  Text eventText;           // as the scan left it: "nil" or `Event "name"`
  std::vector<Text> names;  // the roster, record k at k - 1, padded as in the report
  std::vector<StandingsBlock> blocks;
  std::vector<GameRow> games;
  double top = 0;                    // results: the listing's Top value
  std::vector<BoardField> fields = {};  // results: each board's field, in the order met
  Text dateText = {};                   // the first Date value of the file, if any
};

struct RunStandings {
  bool kept = false;  // only a run that writes a page keeps anything
  std::vector<FileStandings> files;
  // The last block of the last file is the run's final standings; a run stopped
  // early (impscore's missing Play tag) has none.
  bool finished = false;
};

// The name an event text gives: the text between its first and its last double
// quote (all after a single one), or the whole text when it has none ("nil").
std::string EventName(const Text& eventText);

// A page's title: `kind`, then the event and date of the run's first file
// ("Results: Friday Pairs, 2027.01.01"), as far as it has them.
std::string PageTitle(std::string_view kind, const RunStandings& standings);

}  // namespace krokit
