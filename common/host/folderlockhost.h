#pragma once
// What the folder lock needs from the host, on host paths.

#include <string>

namespace krokit::host {

enum class FolderLock { kTaken, kInUse, kNone };

// Takes the lock of the folder `path` for the rest of the process (POSIX: flock
// on a descriptor of the folder itself; Windows: a named mutex of the folder's
// file identity), let go by the system when the process ends. kInUse when another
// process holds it; kNone when the folder cannot be opened or locked at all. A
// folder this process holds already counts as taken.
FolderLock LockFolder(const std::string& path);

}  // namespace krokit::host
