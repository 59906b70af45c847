// The results scoring in-process over a PBN file and its listing, and a second PBN
// file that takes the same listing (the input's parts, cut at bytes 0). Most inputs
// take the scoring below the folder's file handling: the first PBN file's header,
// roster and games scored against the listing held once. One input in kFolderShare,
// and the small inputs compared, take the folder as its listing would give it
// (each file's listing paired and read, both files). The only stop either may make
// is the roster of more than 100 players; the end of a file is no error. On one
// small input in kComparedShare the program and results as described
// (tests/oracle) must agree: the described reading opens the listing once per game.
#include <string>
#include <vector>

#include "common/base/runerror.h"
#include "common/dos/dosfs.h"
#include "fuzz/fuzz_support.h"
#include "results/listing.h"
#include "results/run.h"
#include "results/scorefolder.h"
#include "results/scoregames.h"
#include "results/standings.h"
#include "tests/oracle/results_oracle.h"

namespace {

using krokit::results::ResultsRun;

constexpr std::size_t kFolderShare = 8;
constexpr std::size_t kComparedShare = 2;

// The PBN file scored as ScoreFolder scores it, against the listing held.
void ScoreAgainstHeld(ResultsRun& run) {
  run.listing.Load("game.txt");
  for (const std::string& name : run.pbnNames) {
    run.pbnName = name;
    run.eventText = "nil";
    run.gameCounter = 0;
    run.notes = krokit::FileNotes();
    run.pbn.Open(name);
    krokit::results::HeldListingCursor header(run.listing);
    krokit::results::ReadListingHeader(run, header);
    const std::vector<krokit::Text> names = krokit::BuildRoster(run.pbn, run.boardText, name);
    run.roster = names;
    run.rosterSize = static_cast<int>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) run.players[i + 1] = {names[i], 0};
    krokit::GameReader games(run.pbn);
    krokit::results::ScoreGames(run, games, [](ResultsRun& scored) {
      krokit::results::HeldListingCursor listing(scored.listing);
      krokit::results::ScoreBoard(scored, listing, scored.boardText, scored.scoreText);
    });
    run.pbn.Close();
    run.notes.Write(name, "a game of nobody in the roster counts for nobody");
  }
}

enum class Way { kHeld, kFolder, kDescribed };

// One run the given way; with `compared`, gives the report and the stop, if any.
std::string RunOnce(Way way, const char* report, bool laterFile, bool compared) {
  std::string stop;
  try {
    ResultsRun run;
    run.report.Create(report);
    run.pbnNames = {"game.pbn"};
    if (laterFile && way != Way::kHeld) run.pbnNames.push_back("later.pbn");
    if (way == Way::kDescribed) {
      krokit::oracle::ScoreFolderAsDescribed(run);
    } else if (way == Way::kFolder) {
      run.listings = krokit::results::FolderListings({"game.txt"});
      krokit::results::ScoreFolder(run);
    } else {
      ScoreAgainstHeld(run);
    }
    krokit::results::WriteStandings(run);
    run.report.Close();
  } catch (const krokit::RunError& error) {
    if (error.code() != 1) std::abort();
    stop = error.what();
  }
  if (!compared) return stop;
  return krokit::fuzz::ReadWhole(report) + "|" + stop;
}

}  // namespace

// Where compared, both must write the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krokit::fuzz::EnterScratch();
  static krokit::fuzz::KeptInput pbnFile("game.pbn"), listingFile("game.txt"),
      laterFile("later.pbn");
  const auto parts = krokit::fuzz::Parts(data, size, 3);
  pbnFile.Write(parts[0]);
  listingFile.Write(parts[1]);
  const bool later = !parts[2].empty();
  if (later) laterFile.Write(parts[2]);
  else laterFile.Remove();
  krokit::fuzz::NoFileLeftOpen closed;
  const bool compared = size <= krokit::fuzz::kOracleSize &&
                        krokit::fuzz::ShareOf(data, size, kComparedShare) == 0;
  if (!compared && krokit::fuzz::ShareOf(data, size, kFolderShare) != 1) {
    RunOnce(Way::kHeld, "held.res", later, false);
    return 0;
  }
  const std::string mine = RunOnce(Way::kFolder, "program.res", later, compared);
  if (compared && mine != RunOnce(Way::kDescribed, "described.res", later, true)) std::abort();
  return 0;
}
