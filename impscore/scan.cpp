#include <algorithm>

#include "common/scoring/headings.h"
#include "impscore/run.h"

namespace krokit::impscore {

namespace {

// A Score tag's side and a blank go in front of this position (from 0): the first
// character after the opening quote of a tag written `Score "420"]`.
constexpr std::size_t kSidePosition = 7;

// A North-South score read from the East-West side.
Text Negated(const Text& score) {
  if (score.empty()) return score;
  if (score[0] == '-') return "+" + score.substr(1);
  if (score[0] == '+') return "-" + score.substr(1);
  return "-" + score;
}

// Every game but the first stands after a Board tag of its own; a Board tag that
// finds fewer Play tags before it than Board tags means a game lacked its Play tag.
bool BoardCheck(ImpScoreRun& run) {
  ++run.boardTagCount;
  return run.playTagCount + 1 == run.boardTagCount;
}

// The rest of a game: its place in the group, its score and its line.
void RecordGame(ImpScoreRun& run) {
  if (++run.gameCounter > run.rosterSize) WriteImpBoardBlock(run);
  RecordGameScore(run, run.boardText, run.scoreText);
  run.line.Clear();
  BuildGameLine(run.line, run);
  run.report.WriteLine(run.line.View());
}

// Turns the buffer of a tag whose key is "Scor" into a North-South score text. A
// score without a side takes it from the declarer.
void CaptureScore(TagScanner& pbn, GameTags& tags) {
  if (!pbn.ReadTagRest()) return;
  if (!Holds(pbn.TagBuffer, "NS") && !Holds(pbn.TagBuffer, "EW")) {
    const bool northSouth = tags.declarerText == "N" || tags.declarerText == "S";
    Text buffer(pbn.TagBuffer.view());
    buffer.insert(std::min(kSidePosition, buffer.size()), northSouth ? "NS " : "EW ");
    pbn.TagBuffer = buffer;  // cut at 255 bytes
  }
  Text score = pbn.TakeScoreText();
  if (Holds(pbn.TagBuffer, "EW")) score = Negated(score);
  tags.scoreText = score;
}

}  // namespace

bool ImpTags::BoardTag() { return BoardCheck(run); }

void ImpTags::PlayTag(TagScanner& pbn) {
  ++run.playTagCount;
  if (run.contractText == "Pass") {
    // No card was led; the play section's line is left to the scan.
    pbn.SkipToLineEnd();
    run.lead = "--";
    run.scoreText = "0";
  } else {
    run.lead = pbn.TakeOpeningLead();
  }
  RecordGame(run);
}

void ImpTags::FileHeading() {
  WriteFileHeading(run.report, run.eventText, run.southName, run.rosterSize == 1);
}

// "Scor" also matches a Scoring tag; a later Score tag of the game replaces it.
void ImpTags::ScoreTag(TagScanner& pbn) { CaptureScore(pbn, run); }

bool Scan(ImpScoreRun& run) {
  ImpTags tags{run};
  return ScanScoringTags(run.pbn, run, tags);
}

}  // namespace krokit::impscore
