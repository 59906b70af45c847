#include <algorithm>

#include "common/console.h"
#include "common/dosfs.h"
#include "common/headings.h"
#include "common/numbers.h"
#include "common/piecescan.h"
#include "common/runerror.h"
#include "common/scanpipe.h"
#include "imprun.h"

namespace krokit {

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
bool BoardCheck(ImpScanState& scan) {
  ++scan.boardTagCount;
  return scan.playTagCount + 1 == scan.boardTagCount;
}

// The scan's part of a game at its Play tag: the card led.
void TakeGame(TagScanner& pbn, ImpScanState& scan) {
  ++scan.playTagCount;
  if (scan.contractText == "Pass") {
    // No card was led; the play section's line is left to the scan.
    pbn.SkipToLineEnd();
    scan.lead = "--";
    scan.scoreText = "0";
  } else {
    scan.lead = pbn.TakeOpeningLead();
  }
}

// What follows the name: " 7  420   (4S played by S (HK) made 10)"; the
// description after the score is cut at 255 characters on its own.
void BuildGameTail(LineBuilder& line, std::int16_t boardNumber, const TagTexts& texts) {
  line << ' ' << IntDigits(boardNumber) << "  " << texts.scoreText << "  ";
  LineBuilder description;
  description << " (" << texts.contractText << " played by " << texts.declarerText << " ("
              << texts.lead << ") made " << texts.resultText << ')';
  line << description.View().substr(0, kMaxText);
}

// The games of a piece: their board numbers, scores and lines after the names.
void PrepareGames(EventList& list) {
  LineBuilder line;
  for (TagEvent& event : list.events) {
    if (event.kind != TagEvent::Kind::kGame) continue;
    event.boardNumber = IntOfText(event.texts.boardText);
    event.points = IntOfText(event.texts.scoreText);
    line.Clear();
    BuildGameTail(line, event.boardNumber, event.texts);
    list.KeepLine(line.View());
  }
  list.SealLines();
}

// A game whose score and line a scan's thread worked out: the steps of RecordGame.
void TakePrepared(ImpRun& run, TagEvent& event) {
  run.boardText.swap(event.texts.boardText);  // the heading of a new board names it
  if (++run.gameCounter > run.rosterSize) WriteImpBoardBlock(run);
  run.boardNumber = event.boardNumber;
  ImpPlayer& player = run.players[static_cast<std::size_t>(run.gameCounter)];
  player.boardScore = static_cast<std::int16_t>(event.points);
  run.line.Clear();
  run.line << player.name << event.line;
  run.report.WriteLine(run.line.View());
}

// The rest of a game: its place in the group, its score and its line.
void RecordGame(ImpRun& run) {
  if (++run.gameCounter > run.rosterSize) WriteImpBoardBlock(run);
  RecordGameScore(run, run.boardText, run.scoreText);
  run.line.Clear();
  BuildGameLine(run.line, run);
  run.report.WriteLine(run.line.View());
}

// The tag tests of one recognition step, in their fixed order. A test looks at the
// byte the earlier ones left, so an initial inside a failed key can start another.
// What they take goes to `scan`; a game and a file heading go to `act`. False at
// the missing-Play stop.
template <class Act>
bool TestTags(TagScanner& pbn, ImpScanState& scan, Act& act) {
  // The rest of a Board tag is read before its check: one cut off by the end of the
  // file is not counted.
  if (pbn.CurrentChar == 'B' && pbn.ReadTagKey() && pbn.KeyIs("Boar") &&
      pbn.ReadTagRest()) {
    if (!BoardCheck(scan)) return false;
    scan.boardText = pbn.TakeQuotedValue();
  }
  pbn.EventTest(scan.eventText);
  pbn.QuotedTagTest('D', "Decl", scan.declarerText);
  pbn.QuotedTagTest('C', "Cont", scan.contractText);
  pbn.QuotedTagTest('R', "Resu", scan.resultText);
  if (pbn.CurrentChar == 'P' && pbn.ReadTagKey() && pbn.KeyIs("Play")) {
    TakeGame(pbn, scan);
    act.Game();
  }
  if (pbn.CurrentChar == 'S' && pbn.ReadTagKey()) {
    if (act.BeforeFirstGame() && scan.boardText == "1" && pbn.KeyIs("Sout") &&
        pbn.ReadTagRest()) {
      scan.southName = pbn.TakeQuotedValue();
      act.Heading();
    }
    // "Scor" also matches a Scoring tag; a later Score tag of the game replaces it.
    if (pbn.KeyIs("Scor")) CaptureScore(pbn, scan);
  }
  return true;
}

// Games and headings scored and written as the tests meet them.
using RecordNow = ActNow<ImpRun, RecordGame>;

bool PlainScan(ImpRun& run) {
  RecordNow act{run};
  while (!run.pbn.AtEnd()) {
    run.pbn.BeginStep();
    if (!TestTags(run.pbn, run, act)) return false;
  }
  return true;
}

// The steps that begin before `limit`; false at the missing-Play stop, which is
// handed on.
struct ScanSteps {
  template <class Act>
  bool operator()(TagScanner& pbn, ImpScanState& scan, Act& act, long long limit) const {
    while (pbn.NextLiveStep(ScoringTagTests(EventSought(scan.eventText)), limit)) {
      if (!TestTags(pbn, scan, act)) {
        act.Stop();
        return false;
      }
    }
    return true;
  }
};

// Only the difference of the tag counts decides a Board tag's check, so a scan
// that counted from elsewhere goes on alike when its difference is the same.
bool SameScan(const ImpScanState& a, const ImpScanState& b) {
  return SameTexts(a, b) && a.boardTagCount - a.playTagCount == b.boardTagCount - b.playTagCount;
}

// The scan on threads of their own with a state of their own, and the games
// recorded here in the order the scan met them.
bool PipedScan(ImpRun& run) {
  ImpScanState scanned = run;
  bool complete = true;
  auto apply = [&run, &complete](TagEvent& event) {
    if (event.prepared) return TakePrepared(run, event);
    event.MoveTextsTo(run);
    RecordNow act{run};
    switch (event.kind) {
      case TagEvent::Kind::kGame: act.Game(); break;
      case TagEvent::Kind::kHeading: act.Heading(); break;
      case TagEvent::Kind::kStop: complete = false; break;
    }
  };
  if (PieceScan<ImpScanState>::Worthwhile(run.pbn, run.pieceSize)) {
    PieceScan<ImpScanState>::Run(run.pbn, scanned, ScanSteps(), SameScan, [] {}, apply,
                                 PrepareGames, run.pieceSize);
  } else {
    TagPipe::Run(
        [&run, &scanned](TagPipe::Emitter& emitter) {
          HandOn<TagPipe::Emitter> act(emitter, scanned);
          ScanSteps()(run.pbn, scanned, act, TagScanner::kNoLimit);
        },
        apply);
  }
  // The tag counts may be counted from elsewhere; only their difference is kept.
  static_cast<ImpScanState&>(run) = scanned;
  return complete;
}

}  // namespace

std::string ReportNameFor(std::string_view argument) {
  if (argument.size() < 3) return "imp";
  return std::string(argument.substr(0, argument.size() - 3)) + "imp";
}

void StartUp(ImpRun& run, const std::string& argument) {
  ClearScreen();
  run.inputName = argument;
  run.reportName = ReportNameFor(argument);
  // An input named like its report (GAME.imp) would be emptied before it is read.
  if (SameFile(run.reportName, run.inputName))
    throw RunError(1, run.inputName + ": the IMP report " + run.reportName +
                          " would replace the input itself; nothing was written.");
  run.report.Create(run.reportName);
  run.pbn.Open(run.inputName);
  const std::vector<Text> names = BuildRoster(run.pbn, run.boardText, run.inputName);
  run.rosterSize = static_cast<int>(names.size());
  for (std::size_t k = 0; k < names.size(); ++k) run.players[k + 1].name = names[k];
}

bool Scan(ImpRun& run) { return run.plainScan ? PlainScan(run) : PipedScan(run); }

void MissingPlayStop(ImpRun& run) {
  WriteLine("Warning Play Tag is missing here !");
  WriteLine("Imp file will be wrong !");
  run.pbn.Close();
  run.report.Close();
}

void EndOfInput(ImpRun& run) {
  run.pbn.Close();
  CrossImpBoard(run);
  WriteImpStandings(run);
  run.report.Close();
  WriteLine();
}

// Turns the buffer of a tag whose key is "Scor" into a North-South score text. A
// score without a side takes it from the declarer.
void CaptureScore(TagScanner& pbn, TagTexts& texts) {
  if (!pbn.ReadTagRest()) return;
  Text& buffer = pbn.TagBuffer;
  if (!Holds(buffer, "NS") && !Holds(buffer, "EW")) {
    const bool northSouth = texts.declarerText == "N" || texts.declarerText == "S";
    buffer.insert(std::min(kSidePosition, buffer.size()), northSouth ? "NS " : "EW ");
    buffer = Bounded(buffer);
  }
  Text score = pbn.TakeScoreText();
  if (Holds(buffer, "EW")) score = Negated(score);
  texts.scoreText = score;
}

void BuildGameLine(LineBuilder& line, const ImpRun& run) {
  line << run.players[static_cast<std::size_t>(run.gameCounter)].name;
  BuildGameTail(line, run.boardNumber, run);
}

Text GameLine(const ImpRun& run) {
  LineBuilder line;
  BuildGameLine(line, run);
  return Text(line.View());
}

}  // namespace krokit
