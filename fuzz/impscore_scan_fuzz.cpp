// A whole impscore run on one PBN file. The only stop a run may make is the
// roster of more than 100 players; a missing Play tag ends it normally. The scan
// on its own thread, the scan in small pieces at once and the plain scan must agree.
#include <fstream>
#include <iterator>
#include <string>

#include "common/runerror.h"
#include "fuzz_support.h"
#include "impscore/imprun.h"

namespace {

// The run with the scan on its own thread or the plain scan; gives the report
// and how the run ended.
std::string RunOnce(bool plain, long long pieceSize = 1 << 20) {
  std::string end;
  try {
    krokit::ImpRun run;
    run.plainScan = plain;
    run.pieceSize = pieceSize;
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
  const std::string plain = RunOnce(true);
  if (RunOnce(false) != plain) std::abort();
  if (RunOnce(false, 200 + static_cast<long long>(size % 1800)) != plain) std::abort();
  return 0;
}
