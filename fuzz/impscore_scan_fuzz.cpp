// A whole impscore run on one PBN file. The only stop a run may make is the
// roster of more than 100 players; a missing Play tag ends it normally.
#include "common/runerror.h"
#include "fuzz_support.h"
#include "impscore/imprun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krokit::fuzz::EnterScratch();
  krokit::fuzz::NoFileLeftOpen closed;
  krokit::fuzz::ClearScratch();
  krokit::fuzz::WriteInput("game.pbn", data, size);
  try {
    krokit::ImpRun run;
    krokit::StartUp(run, "game.pbn");
    if (krokit::Scan(run))
      krokit::EndOfInput(run);
    else
      krokit::MissingPlayStop(run);
  } catch (const krokit::RunError& error) {
    if (error.code() != 1) std::abort();
  }
  return 0;
}
