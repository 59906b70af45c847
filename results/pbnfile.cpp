#include "results/pbnfile.h"

#include <exception>
#include <utility>
#include <vector>

#include "common/bytefile.h"
#include "common/console.h"
#include "common/dosfs.h"
#include "common/headings.h"
#include "common/piecescan.h"
#include "common/runerror.h"
#include "common/scanpipe.h"
#include "results/listing.h"
#include "results/standings.h"

namespace krokit {

namespace {

constexpr std::size_t kRuleWidth = 66;

bool CanBeRead(const std::string& name) {
  try {
    ByteReader probe;
    probe.Open(name, Access::kRead);
    return true;
  } catch (const RunError&) {
    return false;
  }
}

void WriteRunHeader(ResultsRun& run) {
  run.report.WriteLine();
  run.report.WriteLine(std::string(kRuleWidth, '-'));
  run.report.WriteLine();
  run.report.WriteLine("file " + run.pbnName + " analysed with file " + run.listingName);
}

void TakeRoster(ResultsRun& run, const std::vector<Text>& names) {
  run.rosterSize = static_cast<int>(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    run.players[i + 1].name = names[i];
    run.players[i + 1].total = 0;
  }
}

// ScoreBoard on the held listing, once per board and score.
void ScoreHeld(ListingScore& score, BoardMemo& memo, LastHeading& heading,
               const HeldListing& listing, const Text& boardText, const Text& scoreText) {
  score.boardMatchpoints = 0;
  if (memo.Find(boardText, scoreText, score.boardNumber, score.boardMatchpoints)) return;
  HeldListingCursor cursor(listing, 0, &heading);
  ScoreBoard(score, cursor, boardText, scoreText);
  memo.Keep(boardText, scoreText, score.boardNumber, score.boardMatchpoints);
}

// At a Play tag: the game belongs to the player of the game counter.
void ScoreGame(ResultsRun& run) {
  run.boardMatchpoints = 0;
  if (++run.gameCounter > run.rosterSize) WriteBoardBlock(run);
  if (run.plainAlgorithm) {
    FileListingCursor listing(run.listingName);
    ScoreBoard(run, listing, run.boardText, run.scoreText);
  } else {
    ScoreHeld(run, run.scored, run.lastHeading, run.listing, run.boardText, run.scoreText);
  }
  run.players[static_cast<std::size_t>(run.gameCounter)].total += run.boardMatchpoints;
  run.line.Clear();
  BuildGameLine(run.line, run);
  run.report.WriteLine(run.line.View());
}

void ReadHeader(ResultsRun& run) {
  if (run.plainAlgorithm) {
    FileListingCursor header(run.listingName);
    ReadListingHeader(run, header);
  } else {
    run.listing.Load(run.listingName);
    run.scored.Clear();
    run.lastHeading.Forget();
    HeldListingCursor header(run.listing);
    ReadListingHeader(run, header);
  }
}

// The tag tests of a step whose byte is in CurrentChar. What they take goes to
// `texts`; a game and a file heading go to `act`.
template <class Act>
void TestTags(TagScanner& scanner, TagTexts& texts, Act& act) {
  scanner.QuotedTagTest('B', "Boar", texts.boardText);
  scanner.EventTest(texts.eventText);
  scanner.QuotedTagTest('D', "Decl", texts.declarerText);
  scanner.QuotedTagTest('C', "Cont", texts.contractText);
  scanner.QuotedTagTest('R', "Resu", texts.resultText);
  if (scanner.CurrentChar == 'P' && scanner.ReadTagKey() && scanner.KeyIs("Play")) {
    // A Play tag cut off by the end of the file still records its game.
    texts.lead = scanner.TakeOpeningLead();
    act.Game();
  }
  if (scanner.CurrentChar == 'S' && scanner.ReadTagKey()) {
    if (act.BeforeFirstGame() && texts.boardText == "1" && scanner.KeyIs("Sout") &&
        scanner.ReadTagRest()) {
      texts.southName = scanner.TakeQuotedValue();
      act.Heading();
    }
    // Scoring begins like Score and is taken the same way.
    if (scanner.KeyIs("Scor") && scanner.ReadTagRest()) texts.scoreText = scanner.TakeScoreText();
  }
}

// Games and headings scored and written as the tests meet them.
using ScoreNow = ActNow<ResultsRun, ScoreGame>;

// The listing, the run header and the roster, then a step for every byte.
void ScorePlainly(ResultsRun& run) {
  ReadHeader(run);
  WriteRunHeader(run);
  TakeRoster(run, BuildRoster(run.pbn, run.boardText, run.pbnName));
  while (!run.pbn.AtEnd()) RecognitionStep(run);
}

// A game scored and its line put together on a scan's thread: the same steps as
// ScoreGame, with the listing the prelude read.
void TakePrepared(ResultsRun& run, TagEvent& event) {
  run.boardText.swap(event.texts.boardText);  // the heading of a new board names it
  if (++run.gameCounter > run.rosterSize) WriteBoardBlock(run);
  run.boardNumber = event.boardNumber;
  run.boardMatchpoints = event.points;
  PlayerRecord& player = run.players[static_cast<std::size_t>(run.gameCounter)];
  player.total += event.points;
  run.line.Clear();
  run.line << player.name << event.line;
  run.report.WriteLine(run.line.View());
}

// The games of a piece scored against the held listing, and their lines after
// the names put together.
void PrepareGames(const ResultsRun& run, EventList& list) {
  ListingScore score;
  score.topValue = run.topValue;
  score.averageFlag = run.averageFlag;
  BoardMemo memo;
  LastHeading heading;
  LineBuilder line;
  for (TagEvent& event : list.events) {
    if (event.kind != TagEvent::Kind::kGame) continue;
    ScoreHeld(score, memo, heading, run.listing, event.texts.boardText, event.texts.scoreText);
    event.boardNumber = score.boardNumber;
    event.points = score.boardMatchpoints;
    line.Clear();
    BuildGameTail(line, score.boardNumber, score.boardMatchpoints, event.texts);
    list.KeepLine(line.View());
  }
  list.SealLines();
}

// The steps that begin before `limit`, with the tests of every step.
struct ScanSteps {
  template <class Act>
  bool operator()(TagScanner& pbn, TagTexts& texts, Act& act, long long limit) const {
    while (pbn.NextLiveStep(ScoringTagTests(EventSought(texts.eventText)), limit))
      TestTags(pbn, texts, act);
    return true;
  }
};

// The roster first, then the scan on threads of their own with texts of their
// own while the listing is read here, then the games scored in the order the
// scan met them. What the run writes, and the failure that stops it, keep the
// order of ScorePlainly.
void ScanAndScore(ResultsRun& run) {
  std::vector<Text> names;
  std::exception_ptr rosterFailure;
  try {
    names = BuildRoster(run.pbn, run.boardText, run.pbnName);
  } catch (...) {
    rosterFailure = std::current_exception();
  }
  TagTexts scanned = run;
  auto prelude = [&run, &names, &rosterFailure] {
    ReadHeader(run);
    WriteRunHeader(run);
    if (rosterFailure) std::rethrow_exception(rosterFailure);
    TakeRoster(run, names);
  };
  auto apply = [&run](TagEvent& event) {
    if (event.prepared) return TakePrepared(run, event);
    event.MoveTextsTo(run);
    ScoreNow act{run};
    if (event.kind == TagEvent::Kind::kGame) act.Game();
    else act.Heading();
  };
  if (!rosterFailure && PieceScan<TagTexts>::Worthwhile(run.pbn, run.pieceSize)) {
    PieceScan<TagTexts>::Run(
        run.pbn, scanned, ScanSteps(), SameTexts, prelude, apply,
        [&run](EventList& list) { PrepareGames(run, list); }, run.pieceSize);
  } else {
    TagPipe::Run(
        [&run, &scanned, &rosterFailure](TagPipe::Emitter& emitter) {
          if (rosterFailure) return;
          HandOn<TagPipe::Emitter> act(emitter, scanned);
          ScanSteps()(run.pbn, scanned, act, TagScanner::kNoLimit);
        },
        prelude, apply);
  }
  static_cast<TagTexts&>(run) = scanned;
}

}  // namespace

void RecognitionStep(ResultsRun& run) {
  run.pbn.BeginStep();
  ScoreNow act{run};
  TestTags(run.pbn, run, act);
}

std::string PairListing(ResultsRun& run, const std::string& pbnName) {
  const std::string paired = pbnName.substr(0, pbnName.size() - 3) + "txt";
  if (CanBeRead(paired)) return paired;
  const std::vector<std::string> listings = ListFiles("", "*.txt");
  if (!listings.empty()) run.listingFound = listings.front();
  if (run.listingFound.empty()) Fail(kFileNotFound, "open", paired);
  return run.listingFound;
}

void ScorePbnFile(ResultsRun& run, const std::string& name) {
  run.pbnName = name;
  run.eventText = "nil";
  run.gameCounter = 0;
  run.pbn.Open(name);
  run.listingName = PairListing(run, name);
  if (run.plainAlgorithm) ScorePlainly(run);
  else ScanAndScore(run);
  run.pbn.Close();
}

}  // namespace krokit
