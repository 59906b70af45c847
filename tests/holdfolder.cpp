// krokit-holdfolder FOLDER: holds the kit's own lock of FOLDER, as a run of the kit
// waiting at a prompt does, until its stdin ends; "held" on stdout once it has it,
// "released" as it lets it go.
// The end-to-end cases' setup starts it (hold_folder) to meet a run in use.
#include <cstdio>
#include <string>

#include "common/host/folderlockhost.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: krokit-holdfolder FOLDER\n", stderr);
    return 2;
  }
  std::string reason;
  if (krokit::host::LockFolder(argv[1], reason) != krokit::host::FolderLock::kTaken) {
    std::fprintf(stderr, "krokit-holdfolder: cannot take the lock of %s: %s\n", argv[1],
                 reason.c_str());
    return 1;
  }
  std::puts("held");
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  std::puts("released");
  return 0;
}
