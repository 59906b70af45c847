// The addscore copy in-process: the input's first part is the stored scores (its
// lines as scores.sco's give them), the rest the PBN file. Scores that begin with
// "!" are all there is, so that the prompt's end (stdin is empty) stops the copy; any other
// gets empty values after its own for every Result tag. The
// copy keeps every byte of the input, and held as an earlier run's new text
// against the same input it is whole, while the copy cut by a byte is not (checked on small inputs).
#include <string>

#include "addscore/run.h"
#include "common/base/runerror.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr std::size_t kBuffer = krokit::ByteReader::kBufferSize;

// Whether the file `earlierName` holds the whole new text of "game.pbn".
bool HoldsWholeNewText(const char* earlierName) {
  krokit::addscore::AddScoreRun check;
  check.input.Open("game.pbn", krokit::Access::kRead, kBuffer);
  krokit::ByteReader earlier;
  earlier.Open(earlierName, krokit::Access::kRead, kBuffer);
  check.earlierText = &earlier;
  if (!krokit::addscore::CopyWithInsertion(check)) std::abort();  // nothing is asked
  return check.earlierMatches && earlier.AtEnd();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krokit::fuzz::EnterScratch();
  krokit::fuzz::NoFileLeftOpen closed;
  const auto parts = krokit::fuzz::Parts(data, size, 2);
  krokit::fuzz::WriteInput("game.pbn", parts[1]);
  krokit::addscore::AddScoreRun run;
  // As scores.sco's lines give it: each line a value and a comma; no line end in a value.
  for (const char c : parts[0]) run.scoreList += c == '\r' || c == '\n' ? ',' : c;
  if (!run.scoreList.empty()) run.scoreList += ',';
  // A Result tag takes at least five bytes of the input.
  if (parts[0].empty() || parts[0][0] != '!') run.scoreList.append(parts[1].size() / 5 + 1, ',');
  bool whole = false;
  {
    run.input.Open("game.pbn", krokit::Access::kRead, kBuffer);
    run.output.Create("new.pb");
    whole = krokit::addscore::CopyWithInsertion(run);
    run.input.Close();
    run.output.Close();
  }
  const std::string copy = krokit::fuzz::ReadWhole("new.pb");
  if (copy.size() < parts[1].size() && whole) std::abort();
  if (!whole) return 0;
  if (!HoldsWholeNewText("new.pb")) std::abort();
  // The checks that the comparison refuses what is not whole, on small inputs.
  if (size > krokit::fuzz::kOracleSize) return 0;
  if (!copy.empty()) {
    krokit::fuzz::WriteInput("cut.pb", std::string_view(copy).substr(0, copy.size() - 1));
    if (HoldsWholeNewText("cut.pb")) std::abort();
  }
  // The input itself is no new text of a file that holds a Result tag.
  if (run.resultCount > 0 && HoldsWholeNewText("game.pbn")) std::abort();
  return 0;
}
