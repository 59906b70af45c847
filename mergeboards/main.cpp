// mergeboards: puts the games of every board from the other PBN files of the
// input's directory after the input's own games of that board.

#include "common/dos/dosfs.h"
#include "common/dos/folderlock.h"
#include "common/dos/program.h"
#include "mergeboards/run.h"

int main(int argc, char** argv) {
  const krokit::ProgramInfo info{
      "mergeboards", "mergeboards FILE.pbn",
      "Rewrites FILE.pbn board by board: after the file's own games of each board come\n"
      "the games of that board from every other *.pbn file of its directory, in name\n"
      "order, commentary dropped. Works through def.tmp, tmp.tmp and tmp2.tmp there."};
  return krokit::RunProgram(argc, argv, info, [](const std::vector<std::string>& arguments) {
    // The temporary files lie beside the input.
    krokit::LockFolder(krokit::ArgumentDirectory(arguments[0]));
    krokit::mergeboards::MergeBoards(arguments[0]);
    return 0;
  });
}
