/*
 * Maps the DOS folder name to a host path, asks the host for its lock and throws only when another
 * run holds it.
 */
#include "common/folderlock.h"

#include <string>

#include "common/dosfs.h"
#include "common/folderlockhost.h"
#include "common/runerror.h"

namespace krokit {

void LockFolder(std::string_view program, std::string_view dosDirectory) {
  std::string host;
  try {
    host = dosDirectory.empty() ? std::string(".") : MapPath(dosDirectory);
  } catch (const RunError&) {
    // A name that cannot be mapped, such as one on an unknown drive, takes no lock.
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
