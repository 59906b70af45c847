// A whole impscore run on one PBN file. The only stop a run may make is the
// roster of more than 100 players; a missing Play tag ends it normally. The
// program's scan and the described one, a step at every byte, must agree.
#include <fstream>
#include <iterator>
#include <string>

#include "common/base/runerror.h"
#include "fuzz/fuzz_support.h"
#include "impscore/run.h"
#include "tests/oracle/scan_every_byte.h"

namespace {

// The run with the program's scan or the described one; gives the report and
// how the run ended.
std::string RunOnce(bool described) {
  std::string end;
  try {
    krokit::impscore::ImpScoreRun run;
    krokit::impscore::StartUp(run, "game.pbn");
    krokit::impscore::ImpTags tags{run};
    if (described ? krokit::oracle::ScanEveryByte(run.pbn, run, tags) : krokit::impscore::Scan(run)) {
      krokit::impscore::EndOfInput(run);
    } else {
      krokit::impscore::MissingPlayStop(run);
      end = "missing Play";
    }
  } catch (const krokit::RunError& error) {
    if (error.code() != 1) std::abort();
    end = error.what();
  }
  std::ifstream in("game.imp", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {}) + "|" + end;
}

}  // namespace

// Both scans must write the same report.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krokit::fuzz::EnterScratch();
  krokit::fuzz::NoFileLeftOpen closed;
  krokit::fuzz::ClearScratch();
  krokit::fuzz::WriteInput("game.pbn", data, size);
  if (RunOnce(false) != RunOnce(true)) std::abort();
  return 0;
}
