#include "common/dos/folderlock.h"

#include <string>

#include "common/dos/dosfs.h"
#include "common/host/folderlockhost.h"
#include "common/base/runerror.h"

namespace krokit {

void LockFolder(std::string_view program, std::string_view dosDirectory) {
  std::string host;
  try {
    host = dosDirectory.empty() ? std::string(".") : MapPath(dosDirectory);
  } catch (const RunError&) {
    return;
  }
  if (host::LockFolder(host) != host::FolderLock::kInUse) return;
  const std::string folder = dosDirectory.empty()
                                 ? std::string("the current folder")
                                 : "the folder \"" + std::string(dosDirectory) + "\"";
  throw RunError(kFolderInUse,
                 std::string(program) + ": another run is using " + folder + "; nothing was touched.");
}

}  // namespace krokit
