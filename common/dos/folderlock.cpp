#include "common/dos/folderlock.h"

#include <chrono>
#include <string>
#include <thread>

#include "common/dos/dosfs.h"
#include "common/host/folderlockhost.h"
#include "common/base/runerror.h"

namespace krokit {

namespace {

std::string FolderWords(std::string_view dosDirectory) {
  return dosDirectory.empty() ? std::string("the current folder")
                              : "the folder \"" + std::string(dosDirectory) + "\"";
}

}  // namespace

FolderHold::FolderHold(std::string_view program, std::string_view dosDirectory)
    : held_(host::kNoHold) {
  const std::string host = dosDirectory.empty() ? std::string(".") : MapPath(dosDirectory);
  for (int waited = 0;; waited += kStepMs) {
    const host::FolderLock lock = host::HoldFolder(host, held_);
    if (lock == host::FolderLock::kTaken) return;
    if (lock == host::FolderLock::kNone) {
      if (!IsPresent(dosDirectory.empty() ? "." : dosDirectory)) return;
      throw RunError(kFolderInUse, std::string(program) + ": " + FolderWords(dosDirectory) +
                                       " cannot be locked against other runs; the run stops before writing there.");
    }
    if (waited >= kHoldWaitMs)
      throw RunError(kFolderInUse, std::string(program) + ": another run is using " +
                                       FolderWords(dosDirectory) +
                                       "; the run stops before writing there.");
    std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
  }
}

FolderHold::~FolderHold() { host::ReleaseFolder(held_); }

void LockFolder(std::string_view program, std::string_view dosDirectory) {
  std::string host;
  try {
    host = dosDirectory.empty() ? std::string(".") : MapPath(dosDirectory);
  } catch (const RunError&) {
    return;
  }
  if (host::LockFolder(host) != host::FolderLock::kInUse) return;
  throw RunError(kFolderInUse, std::string(program) + ": another run is using " +
                                   FolderWords(dosDirectory) + "; nothing was touched.");
}

}  // namespace krokit
