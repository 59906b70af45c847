// A whole extract run: the input's first part is the PBN file, the rest what is
// typed (the menu key, then the numbers and comments). The split and every
// selection pass end; a typed word that is no number is the one stop.
#include "common/base/runerror.h"
#include "extract/run.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krokit::fuzz::EnterScratch();
  krokit::fuzz::NoFileLeftOpen closed;
  krokit::fuzz::ClearScratch();
  const auto parts = krokit::fuzz::Parts(data, size, 2);
  mkdir("coll", 0755);
  krokit::fuzz::WriteInput("extract.ini", std::string_view("coll\r\n"));
  krokit::fuzz::WriteInput("game.pbn", parts[0]);
  krokit::fuzz::WriteInput("typed", parts[1]);
  krokit::fuzz::StdinFrom typed("typed");
  try {
    krokit::extract::ExtractRun run;
    run.inputName = "game.pbn";
    krokit::extract::RunExtract(run);
  } catch (const krokit::RunError& error) {
    if (error.code() != krokit::kNotANumber) std::abort();
  }
  return 0;
}
