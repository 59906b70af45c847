// The listing header and the scoring of one board: the input is the board text,
// the score text and the listing, cut at bytes 0. Reading the listing never fails
// and the matchpoints are always a number; on small inputs the held listing gives
// what reading the file from its start gives.
#include <cmath>

#include "fuzz/fuzz_support.h"
#include "results/listing.h"
#include "results/run.h"
#include "tests/oracle/results_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krokit::fuzz::EnterScratch();
  krokit::fuzz::NoFileLeftOpen closed;
  const auto parts = krokit::fuzz::Parts(data, size, 3);
  krokit::fuzz::WriteInput("game.txt", parts[2]);
  const krokit::Text board = krokit::Bounded(parts[0]);
  const krokit::Text score = krokit::Bounded(parts[1]);
  krokit::results::ResultsRun run;
  run.listing.Load("game.txt");
  {
    krokit::results::HeldListingCursor header(run.listing);
    krokit::results::ReadListingHeader(run, header);
  }
  krokit::results::HeldListingCursor held(run.listing);
  run.boardMatchpoints = 0;
  krokit::results::ScoreBoard(run, held, board, score);
  if (!std::isfinite(run.boardMatchpoints)) std::abort();
  if (size > krokit::fuzz::kOracleSize) return 0;
  krokit::results::ResultsRun described;
  {
    krokit::oracle::FileListingCursor header("game.txt");
    krokit::results::ReadListingHeader(described, header);
  }
  krokit::oracle::FileListingCursor file("game.txt");
  described.boardMatchpoints = 0;
  krokit::results::ScoreBoard(described, file, board, score);
  if (!std::isfinite(described.boardMatchpoints)) std::abort();

  if (run.topValue != described.topValue || run.averageFlag != described.averageFlag ||
      run.boardNumber != described.boardNumber ||
      run.boardMatchpoints != described.boardMatchpoints)
    std::abort();
  return 0;
}
