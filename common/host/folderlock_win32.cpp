#include <windows.h>

#include <cstdio>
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

// The name of the folder's lock: its identity, not its name, so that two
// spellings of one folder meet. Empty where the folder cannot be opened.
std::string LockName(const std::string& path) {
  HANDLE folder = ::CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return std::string();
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = ::GetFileInformationByHandle(folder, &info) != 0;
  ::CloseHandle(folder);
  if (!known) return std::string();
  char name[80];
  std::snprintf(name, sizeof name, "Local\\krokit-folder-%08lx-%08lx%08lx",
                static_cast<unsigned long>(info.dwVolumeSerialNumber),
                static_cast<unsigned long>(info.nFileIndexHigh),
                static_cast<unsigned long>(info.nFileIndexLow));
  return name;
}

// One try: kTaken with `mutex` made (nullptr where this process holds the folder
// for good already).
FolderLock TryLock(const std::string& name, HANDLE& mutex) {
  mutex = nullptr;
  if (name.empty()) return FolderLock::kNone;
  for (const std::string& held : Held())
    if (held == name) return FolderLock::kTaken;
  mutex = ::CreateMutexA(nullptr, FALSE, name.c_str());
  if (mutex == nullptr) return FolderLock::kNone;
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    mutex = nullptr;
    return FolderLock::kInUse;
  }
  return FolderLock::kTaken;
}

}  // namespace

FolderLock LockFolder(const std::string& path) {
  const std::string name = LockName(path);
  HANDLE mutex = nullptr;
  const FolderLock lock = TryLock(name, mutex);
  if (mutex != nullptr) Held().push_back(name);
  return lock;
}

FolderLock HoldFolder(const std::string& path, std::intptr_t& held) {
  HANDLE mutex = nullptr;
  const FolderLock lock = TryLock(LockName(path), mutex);
  held = mutex != nullptr ? reinterpret_cast<std::intptr_t>(mutex) : kNoHold;
  return lock;
}

// Its last handle closed, the mutex is gone, and so is the lock.
void ReleaseFolder(std::intptr_t held) {
  if (held != kNoHold) ::CloseHandle(reinterpret_cast<HANDLE>(held));
}

}  // namespace krokit::host
