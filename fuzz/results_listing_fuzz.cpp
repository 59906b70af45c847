// The listing header and the scoring of one board: the input is the board text,
// the score text and the listing, cut at bytes 0. Reading the listing never fails
// and the matchpoints are always a number.
#include <cmath>

#include "fuzz_support.h"
#include "results/listing.h"
#include "results/state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krokit::fuzz::EnterScratch();
  krokit::fuzz::NoFileLeftOpen closed;
  const auto parts = krokit::fuzz::Parts(data, size, 3);
  krokit::fuzz::WriteInput("game.txt", parts[2]);
  krokit::ResultsRun run;
  {
    krokit::FileListingCursor header("game.txt");
    krokit::ReadListingHeader(run, header);
  }
  krokit::FileListingCursor listing("game.txt");
  run.boardMatchpoints = 0;
  krokit::ScoreBoard(run, listing, krokit::Bounded(parts[0]), krokit::Bounded(parts[1]));
  if (!std::isfinite(run.boardMatchpoints)) std::abort();
  return 0;
}
