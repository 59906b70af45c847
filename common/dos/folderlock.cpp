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
  if (host::LockFolder(host) != host::FolderLock::kInUse) return;
  StopRun(dosDirectory.empty() ? std::string_view(".") : dosDirectory,
          "another run is using this folder; nothing was touched");
}

}  // namespace krokit
