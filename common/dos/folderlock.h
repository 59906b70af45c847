#pragma once
// One run at a time in a folder. The programs that build temporary files of fixed
// names ("_Kro.pb_", "def.tmp", "tmp.tmp", "tmp2.tmp") would otherwise take each
// other's: the second run stops before it touches anything, since the first may
// sit at a prompt for as long as the user likes.

#include <cstdint>
#include <string_view>

namespace krokit {

// Takes the lock of the folder `dosDirectory` ("" is the current directory) for the
// rest of the process; the system lets it go when the process ends, however it
// ends, and leaves no file behind. Another run holding it stops this one (StopRun,
// naming the folder, "." for the current one). A folder that cannot be opened or
// locked at all (mode 0333, a file system without locks) stops the run too, before
// anything is touched: the run-time error, code 5, with the reason. A folder that
// is not there is left to the file operations to report.
void LockFolder(std::string_view dosDirectory);

// Holds the same lock of `dosDirectory` for this object's life: extract files into
// its collection's folder under it, one filing at a time. Another run's filing is
// waited for, up to kHoldWaitMs; a folder still in use then stops the run
// (StopRun), and one that cannot be locked at all is the run-time error, code 5,
// both before anything is written there. A folder that is not there is left to
// the file operations to report.
class FolderHold {
 public:
  static constexpr int kHoldWaitMs = 3000;
  explicit FolderHold(std::string_view dosDirectory);
  ~FolderHold();
  FolderHold(const FolderHold&) = delete;
  FolderHold& operator=(const FolderHold&) = delete;

 private:
  static constexpr int kStepMs = 20;
  std::intptr_t held_;
};

}  // namespace krokit
