#include "results/pbnfile.h"

#include <cctype>
#include <vector>

#include "common/bytefile.h"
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

bool SameWithoutCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The name as stored of the listing `wanted` among the folder's listings, as the
// file layer would resolve it: the exact spelling, else the first that matches
// without regard to case. Empty when none does.
std::string StoredListingName(const std::vector<std::string>& listings, const std::string& wanted) {
  for (const std::string& name : listings)
    if (name == wanted) return name;
  for (const std::string& name : listings)
    if (SameWithoutCase(name, wanted)) return name;
  return std::string();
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

// At a Play tag: the game belongs to the player of the game counter.
void ScoreGame(ResultsRun& run) {
  run.boardMatchpoints = 0;
  if (++run.gameCounter > run.rosterSize) WriteBoardBlock(run);
  HeldListingCursor listing(run.listing);
  ScoreBoard(run, listing, run.boardText, run.scoreText);
  run.players[static_cast<std::size_t>(run.gameCounter)].total += run.boardMatchpoints;
  run.line.Clear();
  BuildGameLine(run.line, run);
  run.report.WriteLine(run.line.View());
}

}  // namespace

void ResultsTags::PlayTag(TagScanner& pbn) {
  run.lead = pbn.TakeOpeningLead();
  ScoreGame(run);
}

void ResultsTags::FileHeading() {
  WriteFileHeading(run.report, run.eventText, run.southName, run.rosterSize == 1);
}

// A Scoring tag begins like Score and is taken the same way.
void ResultsTags::ScoreTag(TagScanner& pbn) {
  if (pbn.ReadTagRest()) run.scoreText = pbn.TakeScoreText();
}

std::string PairListing(ResultsRun& run, const std::string& pbnName) {
  const std::string paired = pbnName.substr(0, pbnName.size() - 3) + "txt";
  // A name that holds a separator or a drive is no entry of the folder.
  const bool plain = paired.find_first_of("\\/:") == std::string::npos;
  const std::string stored = plain ? StoredListingName(run.listings, paired) : paired;
  if (!stored.empty() && CanBeRead(stored)) {
    run.listingFile = stored;
    return paired;
  }
  if (!run.listings.empty()) run.listingFound = run.listings.front();
  if (run.listingFound.empty()) Fail(kFileNotFound, "open", paired);
  run.listingFile = run.listingFound;
  return run.listingFound;
}

void ScorePbnFile(ResultsRun& run, const std::string& name) {
  run.pbnName = name;
  run.eventText = "nil";
  run.gameCounter = 0;
  run.pbn.Open(name);
  run.listingName = PairListing(run, name);
  run.listing.Load(run.listingFile);
  HeldListingCursor header(run.listing);
  ReadListingHeader(run, header);
  WriteRunHeader(run);
  TakeRoster(run, BuildRoster(run.pbn, run.boardText, run.pbnName));
  ResultsTags tags{run};
  ScanScoringTags(run.pbn, run, tags);
  run.pbn.Close();
}

void ScoreFolder(ResultsRun& run) {
  // The folder is listed once: the listings are looked up in what it held.
  run.listings = ListFiles("", "*.txt");
  for (const std::string& name : ListFiles("", "*.pbn")) ScorePbnFile(run, name);
}

}  // namespace krokit
