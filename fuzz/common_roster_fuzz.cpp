// The tag scanner under the roster pre-scan: any bytes give a roster or the
// roster stop, and leave the source reopened.
#include "common/scoring/roster.h"
#include "common/base/runerror.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krokit::fuzz::EnterScratch();
  krokit::fuzz::WriteInput("in.pbn", data, size);
  krokit::TagScanner scanner;
  scanner.Open("in.pbn");
  krokit::Text boardText;
  try {
    std::vector<krokit::Text> names = krokit::BuildRoster(scanner, boardText, "in.pbn");
    if (names.size() > static_cast<std::size_t>(krokit::kMaxPlayers)) std::abort();
    for (const krokit::Text& name : names)
      if (name.size() != names[0].size() || name.size() > krokit::kNameLength) std::abort();
  } catch (const krokit::RunError& error) {
    if (error.code() != 1) std::abort();
  }
  return 0;
}
