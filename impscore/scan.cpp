#include <algorithm>

#include "common/dos/console.h"
#include "common/dos/dosfs.h"
#include "common/scoring/headings.h"
#include "common/base/numbers.h"
#include "common/dos/program.h"
#include "common/base/runerror.h"
#include "impscore/run.h"
#include "impscore/page.h"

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

// The page, when one is asked for, once the report is complete.
void WritePage(ImpScoreRun& run) {
  if (!run.standings.kept) return;
  run.standings.files.back().eventText = run.eventText;
  WriteImpPage(run.standings, run.pageName);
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

std::string ReportNameFor(std::string_view argument) {
  if (argument.size() < 3) return "imp";
  return std::string(argument.substr(0, argument.size() - 3)) + "imp";
}

void StartUp(ImpScoreRun& run, const std::string& argument, bool page) {
  ClearScreen();
  run.inputName = argument;
  run.reportName = ReportNameFor(argument);
  // An input named like its report (GAME.imp) would be emptied before it is read.
  if (SameFile(run.reportName, run.inputName))
    throw RunError(1, run.inputName + ": the IMP report " + run.reportName +
                          " would replace the input itself; nothing was written.");
  if (page) {
    run.pageName = PageNameFor(run.reportName);
    if (SameFile(run.pageName, run.inputName))
      throw RunError(1, run.inputName + ": the page " + run.pageName +
                            " would replace the input itself; nothing was written.");
    run.standings.kept = true;
    run.standings.files.push_back({run.inputName, run.reportName, {}, {}, {}, {}});
  }
  run.report.Create(run.reportName);
  run.pbn.Open(run.inputName);
  const std::vector<Text> names = BuildRoster(run.pbn, run.boardText, run.inputName);
  run.rosterSize = static_cast<int>(names.size());
  for (std::size_t k = 0; k < names.size(); ++k) run.players[k + 1].name = names[k];
  if (page) run.standings.files.back().names = names;
}

bool Scan(ImpScoreRun& run) {
  ImpTags tags{run};
  return ScanScoringTags(run.pbn, run, tags);
}

void MissingPlayStop(ImpScoreRun& run) {
  WriteLine("Warning Play Tag is missing here !");
  WriteLine("Imp file will be wrong !");
  // The scan stopped at the next Board tag, before its value: the board text is
  // still the one of the game that lacks its Play tag.
  Note(run.inputName + ": a game of board " + run.boardText + " has no Play tag; " +
       run.reportName + " stops before it");
  run.pbn.Close();
  run.report.Close();
  WritePage(run);
}

void EndOfInput(ImpScoreRun& run) {
  run.pbn.Close();
  CrossImpBoard(run);
  WriteImpStandings(run);
  run.report.Close();
  run.standings.finished = true;
  WritePage(run);
  WriteLine();
}

// The description after the score is cut at 255 characters on its own.
void BuildGameLine(LineBuilder& line, const ImpScoreRun& run) {
  line << run.players[static_cast<std::size_t>(run.gameCounter)].name << ' '
       << IntDigits(run.boardNumber) << "  " << run.scoreText << "  ";
  LineBuilder description;
  description << " (" << run.contractText << " played by " << run.declarerText << " ("
              << run.lead << ") made " << run.resultText << ')';
  line << description.View().substr(0, kMaxText);
}

}  // namespace krokit::impscore
