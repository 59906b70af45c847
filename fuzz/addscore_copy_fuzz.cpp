// A whole addscore run: the input's first part is scores.sco, the rest the PBN
// file (prompts read the end of stdin). A run that succeeds leaves the new text in
// the input's place and scores.sco erased; no run stops on these files.
#include "addscore/run.h"
#include "common/base/runerror.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krokit::fuzz::EnterScratch();
  krokit::fuzz::NoFileLeftOpen closed;
  krokit::fuzz::ClearScratch();
  const auto parts = krokit::fuzz::Parts(data, size, 2);
  krokit::fuzz::WriteInput("scores.sco", parts[0]);
  krokit::fuzz::WriteInput("game.pbn", parts[1]);
  try {
    krokit::addscore::AddScores("game.pbn");
  } catch (const krokit::RunError&) {
    std::abort();
  }
  if (access("scores.sco", F_OK) == 0 || access("_Kro.pb_", F_OK) == 0) std::abort();
  // Nothing of the input is dropped: every byte is copied, Score lines only added.
  if (krokit::fuzz::ReadWhole("game.pbn").size() < parts[1].size()) std::abort();
  return 0;
}
