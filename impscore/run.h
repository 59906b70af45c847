#pragma once
// The state of one impscore run and the procedures that work on it, by the file
// that holds them: startup.cpp, scan.cpp, impscale.cpp, standings.cpp, finish.cpp.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/scoring/filenotes.h"
#include "common/scoring/pbngame.h"
#include "common/scoring/roster.h"
#include "common/scoring/runstandings.h"
#include "common/scoring/tagscan.h"
#include "common/base/text.h"
#include "common/dos/textfile.h"

namespace krokit::impscore {

struct ImpPlayer {
  Text name;                    // padded to the longest roster name
  int boardImps = 0;            // sum against every other player on the board last scored
  std::int16_t boardScore = 0;  // North-South score of the player's latest game
  double total = 0;             // running sum of average IMPs per comparison
};

// Records 1 to the roster size are in use; record 0 is never used. With an empty
// roster the games still fall on record 1, which has no name.
using ImpTable = std::array<ImpPlayer, kMaxPlayers + 1>;

struct ImpScoreRun : GameTags {
  std::string inputName;
  std::string reportName;
  TagScanner pbn;
  TextWriter report;
  ImpTable players;
  RankedTable ranked;  // the order the standings are written in
  int rosterSize = 0;
  int gameCounter = 0;  // 0 before the first game, then the game's place in its group
  int record = 0;       // the player record of the game at hand; 0: nobody's
  std::vector<Text> roster;  // the names of board 1, padded
  Text gameSouth;       // the South name of the game at hand
  FileNotes notes;      // what the input departs in
  // The board at hand, when it does not keep to the roster: its games' records
  // and scores, compared with each other only.
  bool boardMatched = true;
  std::vector<std::pair<int, std::int16_t>> boardGames;
  std::int16_t boardNumber = 0;
  LineBuilder line;  // the report line at hand
  StandingsBlock block;    // the standings block at hand
  RunStandings standings;  // what the page shows, kept when it is asked for
  std::string pageName;    // the report's name with .html for its ending
};

// impscale.cpp: the IMP scale and the board comparison.
int ImpsForDifference(int difference);
void RecordGameScore(ImpScoreRun& run, const Text& boardText, const Text& scoreText);
void CrossImpBoard(ImpScoreRun& run);

// standings.cpp: the IMP standings and the game line of the game just recorded.
void WriteImpStandings(ImpScoreRun& run);
void WriteImpBoardBlock(ImpScoreRun& run);
void BuildGameLine(LineBuilder& line, const ImpScoreRun& run);

// run.cpp: the whole run on the argument, with `page` the page beside the report;
// gives the exit status.
int RunImpScore(const std::string& argument, bool page);

// scan.cpp: the games of the input, board by board: each game's texts taken, its
// player found, its score recorded and its line written. A board's games are held
// until the board ends, so that the players they go to are known first.
void RecordHeldBoard(ImpScoreRun& run, const std::vector<PbnGame>& games);
// Every game `games.Next(PbnGame&)` gives.
template <class Games>
void ScanGames(ImpScoreRun& run, Games& games) {
  std::vector<PbnGame> board;
  PbnGame game;
  while (games.Next(game)) {
    if (!board.empty() && game.board != board.front().board) {
      RecordHeldBoard(run, board);
      board.clear();
    }
    board.push_back(std::move(game));
  }
  if (!board.empty()) RecordHeldBoard(run, board);
}
void Scan(ImpScoreRun& run);

// startup.cpp: the report's name, the report created, the input opened, the roster.
std::string ReportNameFor(std::string_view argument);
// With `page`, the standings are kept for the page beside the report.
void StartUp(ImpScoreRun& run, const std::string& argument, bool page = false);

// finish.cpp: the end of the run, the report closed and the page written; the
// notes on what the input departs in. False when the report is known to be wrong.
bool EndOfInput(ImpScoreRun& run);

}  // namespace krokit::impscore
