// A whole mergeboards run: the input's parts (cut at bytes 0) are the input file
// and one or two other PBN files of its directory. The run and the described merge
// (tests/oracle), each in a folder of its own, must end alike and leave the same
// files; a run may stop only at the erase of a temporary file never made (code 2),
// before an input whose reading would drop games is replaced, or before anything
// is made when one file's games begin at Event tags and another's at Board tags
// (exit 1), and then the input is as it was; a run that ends well leaves no
// temporary file.
#include "common/base/runerror.h"
#include "fuzz/fuzz_support.h"
#include "mergeboards/run.h"
#include "tests/oracle/mergeboards_oracle.h"

namespace {

const char* const kNames[] = {"game.pbn", "north.pbn", "west.pbn", "def.tmp", "tmp.tmp", "tmp2.tmp"};

// The exit code of the run in `dir` (0 when it ends well).
int RunIn(const std::string& dir, bool described) {
  try {
    if (described)
      krokit::oracle::MergeBoardsByRereading(dir + "/game.pbn");
    else
      krokit::mergeboards::MergeBoards(dir + "/game.pbn");
  } catch (const krokit::RunError& error) {
    return error.code();
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krokit::fuzz::EnterScratch();
  krokit::fuzz::NoFileLeftOpen closed;
  krokit::fuzz::ClearScratch();
  const auto parts = krokit::fuzz::Parts(data, size, 3);
  for (const char* dir : {"dir", "described"}) {
    mkdir(dir, 0755);
    const std::string at = std::string(dir) + "/";
    krokit::fuzz::WriteInput(at + "game.pbn", parts[0]);
    krokit::fuzz::WriteInput(at + "north.pbn", parts[1]);
    if (!parts[2].empty()) krokit::fuzz::WriteInput(at + "west.pbn", parts[2]);
  }
  const int code = RunIn("dir", false);
  if (RunIn("described", true) != code) std::abort();
  for (const char* name : kNames) {
    const std::string mine = std::string("dir/") + name, theirs = std::string("described/") + name;
    if ((access(mine.c_str(), F_OK) == 0) != (access(theirs.c_str(), F_OK) == 0)) std::abort();
    if (access(mine.c_str(), F_OK) == 0 &&
        krokit::fuzz::ReadWhole(mine) != krokit::fuzz::ReadWhole(theirs))
      std::abort();
  }
  if (code != 0) {
    if (code != krokit::kFileNotFound && code != krokit::kRunStopped) std::abort();
    if (krokit::fuzz::ReadWhole("dir/game.pbn") != parts[0]) std::abort();
    return 0;
  }
  for (const char* name : {"dir/def.tmp", "dir/tmp.tmp", "dir/tmp2.tmp"})
    if (access(name, F_OK) == 0) std::abort();
  return 0;
}
