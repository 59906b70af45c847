#include "common/dos/folderlock.h"

#include <string>

#include "common/dos/dosfs.h"
#include "common/host/folderlockhost.h"
#include "common/base/runerror.h"

namespace krokit {

void LockFolder(std::string_view dosDirectory) {
  std::string host;
  try {
    host = dosDirectory.empty() ? std::string(".") : MapPath(dosDirectory);
  } catch (const RunError&) {
    return;
  }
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
