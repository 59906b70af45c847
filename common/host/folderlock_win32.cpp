#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/host/folderlockhost.h"

namespace krokit::host {

namespace {

// Open for the life of the process: the system closes them, and so lets the
// locks go, however the process ends.
std::vector<std::string>& Held() {
  static std::vector<std::string> held;
  return held;
}

// One try: kTaken with `mutex` made (nullptr where this process holds the folder
// for good already), `name` then the lock's name.
FolderLock TryLock(const std::string& path, std::string& reason, std::string& name, HANDLE& mutex) {
  mutex = nullptr;
  HANDLE folder = ::CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return FolderLock::kMissing;
    reason = "the folder cannot be opened to lock it (Windows error " + std::to_string(error) + ")";
    return FolderLock::kNone;
  }
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = ::GetFileInformationByHandle(folder, &info) != 0;
  ::CloseHandle(folder);
  if (!known) {
    reason = "the folder cannot be examined to lock it";
    return FolderLock::kNone;
  }
  // The folder's identity, not its name: two spellings of one folder meet.
  char identity[80];
  std::snprintf(identity, sizeof identity, "Local\\krokit-folder-%08lx-%08lx%08lx",
                static_cast<unsigned long>(info.dwVolumeSerialNumber),
                static_cast<unsigned long>(info.nFileIndexHigh),
                static_cast<unsigned long>(info.nFileIndexLow));
  name = identity;
  for (const std::string& held : Held())
    if (held == name) return FolderLock::kTaken;
  mutex = ::CreateMutexA(nullptr, FALSE, name.c_str());
  if (mutex == nullptr) {
    reason = "the folder's lock cannot be made (Windows error " + std::to_string(::GetLastError()) + ")";
    return FolderLock::kNone;
  }
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    mutex = nullptr;
    return FolderLock::kInUse;
  }
  return FolderLock::kTaken;
}

}  // namespace

FolderLock LockFolder(const std::string& path, std::string& reason) {
  std::string name;
  HANDLE mutex = nullptr;
  const FolderLock lock = TryLock(path, reason, name, mutex);
  if (mutex != nullptr) Held().push_back(name);
  return lock;
}

FolderLock HoldFolder(const std::string& path, std::string& reason, std::intptr_t& held) {
  std::string name;
  HANDLE mutex = nullptr;
  const FolderLock lock = TryLock(path, reason, name, mutex);
  held = mutex != nullptr ? reinterpret_cast<std::intptr_t>(mutex) : kNoHold;
  return lock;
}

// Its last handle closed, the mutex is gone, and so is the lock.
void ReleaseFolder(std::intptr_t held) {
  if (held != kNoHold) ::CloseHandle(reinterpret_cast<HANDLE>(held));
}

void WaitBeforeRetry(int milliseconds) { ::Sleep(static_cast<DWORD>(milliseconds)); }

}  // namespace krokit::host
