// A whole mergeboards run: the input's parts (cut at bytes 0) are the input file
// and one or two other PBN files of its directory. The one stop a run may make is
// the erase of a temporary file never made (code 2), and then the input is as it
// was; a run that ends well leaves no temporary file.
#include "common/runerror.h"
#include "fuzz_support.h"
#include "mergeboards/merge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krokit::fuzz::EnterScratch();
  krokit::fuzz::NoFileLeftOpen closed;
  krokit::fuzz::ClearScratch();
  const auto parts = krokit::fuzz::Parts(data, size, 3);
  mkdir("dir", 0755);
  krokit::fuzz::WriteInput("dir/game.pbn", parts[0]);
  krokit::fuzz::WriteInput("dir/north.pbn", parts[1]);
  if (!parts[2].empty()) krokit::fuzz::WriteInput("dir/west.pbn", parts[2]);
  try {
    krokit::mergeboards::MergeBoards("dir/game.pbn");
  } catch (const krokit::RunError& error) {
    if (error.code() != 2) std::abort();
    if (krokit::fuzz::ReadWhole("dir/game.pbn") != parts[0]) std::abort();
    return 0;
  }
  for (const char* name : {"dir/def.tmp", "dir/tmp.tmp", "dir/tmp2.tmp"})
    if (access(name, F_OK) == 0) std::abort();
  return 0;
}
