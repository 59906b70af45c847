#pragma once
// One run at a time in a folder. The programs that build temporary files of fixed
// names ("_Kro.pb_", "def.tmp", "tmp.tmp", "tmp2.tmp") would otherwise take each
// other's: the second run stops before it touches anything, since the first may
// sit at a prompt for as long as the user likes.

#include <cstdint>
#include <string_view>

namespace krokit {

// The exit status of a run that found its folder in use.
constexpr int kFolderInUse = 1;

// Takes the lock of the folder `dosDirectory` ("" is the current directory) for the
// rest of the process; the system lets it go when the process ends, however it
// ends, and leaves no file behind. Another run holding it stops this one with a
// RunError (kFolderInUse) whose message names `program` and the folder. A folder
// that cannot be opened or locked at all is left to the file operations to report.
void LockFolder(std::string_view program, std::string_view dosDirectory);

// Holds the same lock of `dosDirectory` for this object's life: extract files into
// its collection's folder under it, one filing at a time. Another run's filing is
// waited for, up to kHoldWaitMs; a folder still in use then, or one that cannot be
// locked, stops the run (kFolderInUse) with a message naming `program` and the
// folder, before anything is written. A folder that is not there is left to the
// file operations to report.
class FolderHold {
 public:
  static constexpr int kHoldWaitMs = 3000;
  FolderHold(std::string_view program, std::string_view dosDirectory);
  ~FolderHold();
  FolderHold(const FolderHold&) = delete;
  FolderHold& operator=(const FolderHold&) = delete;

 private:
  static constexpr int kStepMs = 20;
  std::intptr_t held_;
};

}  // namespace krokit
