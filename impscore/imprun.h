#pragma once
// The state of one impscore run and the procedures that work on it: the IMP scale
// and the board comparison, the IMP standings, and the scan of the PBN source.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/roster.h"
#include "common/tagscan.h"
#include "common/text.h"
#include "common/textfile.h"

namespace krokit {

struct ImpPlayer {
  Text name;                    // padded to the longest roster name
  int boardImps = 0;            // sum against every other player on the board last scored
  std::int16_t boardScore = 0;  // North-South score of the player's latest game
  double total = 0;             // running sum of average IMPs per comparison
};

// Records 1 to the roster size are in use; record 0 is never used. With an empty
// roster the games still fall on record 1, which has no name.
using ImpTable = std::array<ImpPlayer, kMaxPlayers + 1>;

// What the scan keeps: the texts of the last tags met and its tag counts.
struct ImpScanState : TagTexts {
  int boardTagCount = 0;
  int playTagCount = 0;
};

struct ImpRun : ImpScanState {
  std::string inputName;
  std::string reportName;
  TagScanner pbn;
  TextWriter report;
  ImpTable players;
  RankedTable ranked;  // the order the standings are written in
  int rosterSize = 0;
  int gameCounter = 0;  // 0 before the first Play tag, then the game's place in its group
  std::int16_t boardNumber = 0;
  // The plain scan, kept to compare against: the tests run at every byte, and the
  // games are scored as they are met rather than handed on from a thread.
  bool plainScan = false;
  // The size of the pieces a large PBN file is scanned in, at once (smaller in tests).
  long long pieceSize = 1 << 20;
  LineBuilder line;  // the report line at hand
};

// IMP scale and board comparison.
int ImpsForDifference(int difference);
void RecordGameScore(ImpRun& run, const Text& boardText, const Text& scoreText);
void CrossImpBoard(ImpRun& run);

// IMP standings.
void WriteImpStandings(ImpRun& run);
void WriteImpBoardBlock(ImpRun& run);

// The run: start-up, the scan, and its two ends.
std::string ReportNameFor(std::string_view argument);
void StartUp(ImpRun& run, const std::string& argument);
// False when a Board tag finds a game without a Play tag before it.
bool Scan(ImpRun& run);
void MissingPlayStop(ImpRun& run);
void EndOfInput(ImpRun& run);

// Pieces of the scan, open to tests. The score goes into scoreText, North-South view.
void CaptureScore(TagScanner& pbn, TagTexts& texts);
Text GameLine(const ImpRun& run);
void BuildGameLine(LineBuilder& line, const ImpRun& run);

}  // namespace krokit
