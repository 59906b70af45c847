// The impscore scan on one PBN file, in-process: start-up, the scan and its end.
// The only stop it may make is the roster of more than 100 players. On small
// inputs the program's scan and one that reads every byte must agree.
#include <fstream>
#include <iterator>
#include <string>

#include "common/base/runerror.h"
#include "fuzz/fuzz_support.h"
#include "common/dos/folderlock.h"
#include "impscore/run.h"
#include "tests/oracle/scan_every_byte.h"

namespace {

// The run with the program's scan or the described one; gives the report and
// how the run ended.
std::string RunOnce(bool described, bool compared) {
  std::string end;
  try {
    krokit::impscore::ImpScoreRun run;
    krokit::impscore::StartUp(run, "game.pbn");
    if (described) {
      krokit::oracle::EveryByteGameReader games(run.pbn);
      krokit::impscore::ScanGames(run, games);
    } else {
      krokit::impscore::Scan(run);
    }
    if (!krokit::impscore::EndOfInput(run)) end = "known wrong";
  } catch (const krokit::RunError& error) {
    if (error.code() != 1) std::abort();
    end = error.what();
  }
  if (!compared) return end;
  std::ifstream in("game.imp", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {}) + "|" + end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krokit::fuzz::EnterScratch();
  // The run holds its folder's lock for the rest of the process: taken once here.
  krokit::LockFolder("");
  krokit::fuzz::NoFileLeftOpen closed;
  krokit::fuzz::WriteInput("game.pbn", data, size);
  const bool small = size <= krokit::fuzz::kOracleSize;
  const std::string mine = RunOnce(false, small);
  if (small && mine != RunOnce(true, true)) std::abort();
  return 0;
}
