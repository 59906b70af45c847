// A whole impscore run on one PBN file. The only stop a run may make is the
// roster of more than 100 players; a missing Play tag ends it normally. The scan
// on its own thread and the plain scan must agree.
#include <fstream>
#include <iterator>
#include <string>

#include "common/runerror.h"
#include "fuzz_support.h"
#include "impscore/imprun.h"

namespace {

// The run with the scan on its own thread or the plain scan; gives the report
// and how the run ended.
std::string RunOnce(bool plain) {
  std::string end;
  try {
    krokit::ImpRun run;
    run.plainScan = plain;
    krokit::StartUp(run, "game.pbn");
    if (krokit::Scan(run)) {
      krokit::EndOfInput(run);
    } else {
      krokit::MissingPlayStop(run);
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
