#pragma once
// What the folder lock needs from the host, on host paths.

#include <cstdint>
#include <string>

namespace krokit::host {

enum class FolderLock { kTaken, kInUse, kMissing, kNone };

// Takes the lock of the folder `path` for the rest of the process (POSIX: flock
// on a descriptor of the folder itself; Windows: a named mutex of the folder's
// file identity), let go by the system when the process ends. kInUse when another
// process holds it; kMissing when there is no such folder; kNone when it cannot be
// opened or locked at all, `reason` then saying why. A folder this process holds
// already counts as taken.
FolderLock LockFolder(const std::string& path, std::string& reason);

// The same lock taken for a while and let go again (extract's collection folder,
// for one filing), in one try. kTaken sets `held` to what ReleaseFolder lets go,
// kNoHold where this process holds the folder for good already.
constexpr std::intptr_t kNoHold = -1;
FolderLock HoldFolder(const std::string& path, std::string& reason, std::intptr_t& held);
void ReleaseFolder(std::intptr_t held);

// Waits `milliseconds` before the next try of HoldFolder.
void WaitBeforeRetry(int milliseconds);

}  // namespace krokit::host
