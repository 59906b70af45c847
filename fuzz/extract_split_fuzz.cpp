// The extract split in-process: any bytes as the PBN file are cut into the games
// that pass the robot test, in tmp.tmp. The split ends, counts no game below 0,
// and writes only lines of the input, in their order.
#include <vector>

#include "common/base/runerror.h"
#include "extract/run.h"
#include "fuzz/fuzz_support.h"

namespace {

std::vector<krokit::Text> LinesOf(const char* name) {
  std::vector<krokit::Text> lines;
  krokit::TextReader file;
  file.Open(name);
  while (!file.AtEnd()) lines.push_back(file.ReadLine());
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krokit::fuzz::EnterScratch();
  static krokit::fuzz::KeptInput inputFile("game.pbn");
  inputFile.Write(data, size);
  krokit::fuzz::NoFileLeftOpen closed;
  krokit::extract::ExtractRun run;
  run.inputName = "game.pbn";
  run.input.Open(run.inputName);
  run.candidates.CreateTemporary(krokit::extract::kCandidatesName);
  krokit::extract::SplitInput(run);
  if (run.gameTally < 0 || run.hiddenGames < 0) std::abort();
  const std::vector<krokit::Text> input = LinesOf("game.pbn");
  std::size_t at = 0;
  for (const krokit::Text& line : LinesOf("tmp.tmp")) {
    while (at < input.size() && input[at] != line) ++at;
    if (at == input.size()) std::abort();
    ++at;
  }
  return 0;
}
