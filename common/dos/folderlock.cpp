#include "common/dos/folderlock.h"

#include <string>

#include "common/dos/dosfs.h"
#include "common/host/folderlockhost.h"
#include "common/base/runerror.h"

namespace krokit {

FolderHold::FolderHold(std::string_view dosDirectory) : held_(host::kNoHold) {
  // As for LockFolder: a drive or folder that is not there is the file operations'.
  const std::string host = dosDirectory.empty() ? std::string(".") : MapPathOrEmpty(dosDirectory);
  if (host.empty()) return;
  const std::string_view folder = dosDirectory.empty() ? std::string_view(".") : dosDirectory;
  for (int waited = 0;; waited += kStepMs) {
    std::string reason;
    switch (host::HoldFolder(host, reason, held_)) {
      case host::FolderLock::kTaken:
      case host::FolderLock::kMissing: return;
      case host::FolderLock::kNone:
        Fail(kAccessDenied, "lock", folder, host,
             reason + ", so another run could write there at the same time; nothing more was written");
      case host::FolderLock::kInUse: break;
    }
    // Another session's filing takes milliseconds; a run that holds the folder
    // for longer stops this one.
    if (waited >= kHoldWaitMs)
      StopRun(folder, "another run is using this folder; nothing more was written there");
    host::WaitBeforeRetry(kStepMs);
  }
}

FolderHold::~FolderHold() { host::ReleaseFolder(held_); }

void LockFolder(std::string_view dosDirectory) {
  // A drive that stands for no folder holds nothing to touch either.
  const std::string host = dosDirectory.empty() ? std::string(".") : MapPathOrEmpty(dosDirectory);
  if (host.empty()) return;
  std::string reason;
  const host::FolderLock lock = host::LockFolder(host, reason);
  // A folder that is not there holds nothing to touch: the first file operation
  // reports it.
  if (lock == host::FolderLock::kTaken || lock == host::FolderLock::kMissing) return;
  const std::string_view folder = dosDirectory.empty() ? std::string_view(".") : dosDirectory;
  if (lock == host::FolderLock::kNone)
    Fail(kAccessDenied, "lock", folder, host,
         reason + ", so another run could use it at the same time; nothing was touched");
  StopRun(folder, "another run is using this folder; nothing was touched");
}

}  // namespace krokit
