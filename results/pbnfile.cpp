#include "results/pbnfile.h"

#include <vector>

#include "common/bytefile.h"
#include "common/console.h"
#include "common/dosfs.h"
#include "common/headings.h"
#include "common/runerror.h"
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

void LearnRoster(ResultsRun& run) {
  const std::vector<Text> names = BuildRoster(run.pbn, run.boardText, run.pbnName);
  run.rosterSize = static_cast<int>(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    run.players[i + 1].name = names[i];
    run.players[i + 1].total = 0;
  }
}

// At a Play tag: the game belongs to the player of the game counter.
void ScoreGame(ResultsRun& run) {
  run.boardMatchpoints = 0;
  if (++run.gameCounter > run.rosterSize) WriteBoardBlock(run);
  if (run.plainAlgorithm) {
    FileListingCursor listing(run.listingName);
    ScoreBoard(run, listing, run.boardText, run.scoreText);
  } else if (!run.scored.Find(run.boardText, run.scoreText, run.boardNumber,
                              run.boardMatchpoints)) {
    HeldListingCursor listing(run.listing);
    ScoreBoard(run, listing, run.boardText, run.scoreText);
    run.scored.Keep(run.boardText, run.scoreText, run.boardNumber, run.boardMatchpoints);
  }
  run.players[static_cast<std::size_t>(run.gameCounter)].total += run.boardMatchpoints;
  run.report.WriteLine(GameLine(run));
}

void ReadHeader(ResultsRun& run) {
  if (run.plainAlgorithm) {
    FileListingCursor header(run.listingName);
    ReadListingHeader(run, header);
  } else {
    run.listing.Load(run.listingName);
    run.scored.Clear();
    HeldListingCursor header(run.listing);
    ReadListingHeader(run, header);
  }
}

// The tag tests of a step whose byte is in CurrentChar.
void TestTags(ResultsRun& run) {
  TagScanner& scanner = run.pbn;
  scanner.QuotedTagTest('B', "Boar", run.boardText);
  scanner.EventTest(run.eventText);
  scanner.QuotedTagTest('D', "Decl", run.declarerText);
  scanner.QuotedTagTest('C', "Cont", run.contractText);
  scanner.QuotedTagTest('R', "Resu", run.resultText);
  if (scanner.CurrentChar == 'P' && scanner.ReadTagKey() && scanner.KeyIs("Play")) {
    // A Play tag cut off by the end of the file still records its game.
    run.lead = scanner.TakeOpeningLead();
    ScoreGame(run);
  }
  if (scanner.CurrentChar == 'S' && scanner.ReadTagKey()) {
    if (run.gameCounter == 0 && run.boardText == "1" && scanner.KeyIs("Sout") &&
        scanner.ReadTagRest()) {
      run.southName = scanner.TakeQuotedValue();
      WriteFileHeading(run.report, run.eventText, run.southName, run.rosterSize == 1);
    }
    // Scoring begins like Score and is taken the same way.
    if (scanner.KeyIs("Scor") && scanner.ReadTagRest()) run.scoreText = scanner.TakeScoreText();
  }
}

}  // namespace

void RecognitionStep(ResultsRun& run) {
  run.pbn.BeginStep();
  TestTags(run);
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
  ReadHeader(run);
  WriteRunHeader(run);
  LearnRoster(run);
  if (run.plainAlgorithm) {
    while (!run.pbn.AtEnd()) RecognitionStep(run);
  } else {
    while (run.pbn.NextLiveStep(ScoringTagTests(run.eventText == "nil"))) TestTags(run);
  }
  run.pbn.Close();
}

}  // namespace krokit
