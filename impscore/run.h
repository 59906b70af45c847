#pragma once
// The state of one impscore run and the procedures that work on it, by the file
// that holds them: startup.cpp, scan.cpp, impscale.cpp, standings.cpp, finish.cpp.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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
  int gameCounter = 0;  // 0 before the first Play tag, then the game's place in its group
  int boardTagCount = 0;
  int playTagCount = 0;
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

// scan.cpp: what impscore does at the tags the scoring programs treat each their
// own way (see TestScoringTags): a Board tag checks that every game before it had
// its Play tag; a Play tag records the game.
struct ImpTags {
  ImpScoreRun& run;
  bool BoardTag();
  void PlayTag(TagScanner& pbn);
  bool BeforeFirstGame() const { return run.gameCounter == 0; }
  void FileHeading();
  void ScoreTag(TagScanner& pbn);
};

// The scan of the whole input; false when a Board tag finds a game without a
// Play tag before it.
bool Scan(ImpScoreRun& run);

// startup.cpp: the report's name, the report created, the input opened, the roster.
std::string ReportNameFor(std::string_view argument);
// With `page`, the standings are kept for the page beside the report.
void StartUp(ImpScoreRun& run, const std::string& argument, bool page = false);

// finish.cpp: the two ends of the run, each closing the report and writing the page.
void MissingPlayStop(ImpScoreRun& run);
void EndOfInput(ImpScoreRun& run);

}  // namespace krokit::impscore
