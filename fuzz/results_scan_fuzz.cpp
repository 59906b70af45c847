// The results scoring in-process over a PBN file and its listing, and a second PBN
// file that takes the same listing (the input's parts, cut at bytes 0), the folder
// as its listing would give it. The only stop it may make is the roster of more
// than 100 players; the end of a file is no error. On small inputs the program
// and results as described (tests/oracle) must agree.
#include <fstream>
#include <iterator>
#include <string>

#include "common/dos/dosfs.h"
#include "common/base/runerror.h"
#include "fuzz/fuzz_support.h"
#include "results/scorefolder.h"
#include "results/standings.h"
#include "results/run.h"
#include "tests/oracle/results_oracle.h"

namespace {

// The whole run as the program does it or as described; gives the report and
// the stop, if any.
std::string RunOnce(bool described, const char* report, bool laterFile, bool compared) {
  std::string stop;
  try {
    krokit::results::ResultsRun run;
    run.report.Create(report);
    if (described) {
      krokit::oracle::ScoreFolderAsDescribed(run);
    } else {
      run.listings = krokit::results::FolderListings({"game.txt"});
      run.pbnNames = {"game.pbn"};
      if (laterFile) run.pbnNames.push_back("later.pbn");
      krokit::results::ScoreFolder(run);
    }
    krokit::results::WriteStandings(run);
    run.report.Close();
  } catch (const krokit::RunError& error) {
    if (error.code() != 1) std::abort();
    stop = error.what();
  }
  if (!compared) return stop;
  std::ifstream in(report, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {}) + "|" + stop;
}

}  // namespace

// Both must write the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krokit::fuzz::EnterScratch();
  krokit::fuzz::NoFileLeftOpen closed;
  const auto parts = krokit::fuzz::Parts(data, size, 3);
  krokit::fuzz::WriteInput("game.pbn", parts[0]);
  krokit::fuzz::WriteInput("game.txt", parts[1]);
  const bool later = !parts[2].empty();
  if (later) krokit::fuzz::WriteInput("later.pbn", parts[2]);
  else unlink("later.pbn");
  const bool small = size <= krokit::fuzz::kOracleSize;
  const std::string mine = RunOnce(false, "program.res", later, small);
  if (small && mine != RunOnce(true, "described.res", later, true)) std::abort();
  return 0;
}
