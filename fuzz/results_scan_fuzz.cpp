// A whole results run over a PBN file and its listing, and a second PBN file that
// takes the same listing (the input's parts, cut at bytes 0). The only stop a run
// may make is the roster of more than 100 players; the end of a file is no error.
// The fast run, the fast run with the PBN files scanned in small pieces at once,
// and the plain one must agree.
#include <fstream>
#include <iterator>
#include <string>

#include "common/dosfs.h"
#include "common/runerror.h"
#include "fuzz_support.h"
#include "results/pbnfile.h"
#include "results/standings.h"
#include "results/state.h"

namespace {

// The whole run the fast way (the scan on its own thread, the held listing) or
// the plain one; gives the report and the stop, if any.
std::string RunOnce(bool plain, const char* report, long long pieceSize = 1 << 20) {
  std::string stop;
  try {
    krokit::ResultsRun run;
    run.plainAlgorithm = plain;
    run.pieceSize = pieceSize;
    run.report.Create(report);
    for (const std::string& name : krokit::ListFiles("", "*.pbn")) krokit::ScorePbnFile(run, name);
    krokit::WriteStandings(run);
    run.report.Close();
  } catch (const krokit::RunError& error) {
    if (error.code() != 1) std::abort();
    stop = error.what();
  }
  std::ifstream in(report, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {}) + "|" + stop;
}

}  // namespace

// Both ways must write the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krokit::fuzz::EnterScratch();
  krokit::fuzz::NoFileLeftOpen closed;
  krokit::fuzz::ClearScratch();
  const auto parts = krokit::fuzz::Parts(data, size, 3);
  krokit::fuzz::WriteInput("game.pbn", parts[0]);
  krokit::fuzz::WriteInput("game.txt", parts[1]);
  if (!parts[2].empty()) krokit::fuzz::WriteInput("later.pbn", parts[2]);
  const std::string plain = RunOnce(true, "plain.res");
  if (RunOnce(false, "fast.res") != plain) std::abort();
  if (RunOnce(false, "pieces.res", 200 + static_cast<long long>(size % 1800)) != plain) std::abort();
  return 0;
}
