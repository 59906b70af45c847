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

}  // namespace

FolderLock LockFolder(const std::string& path) {
  HANDLE folder = ::CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return FolderLock::kNone;
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = ::GetFileInformationByHandle(folder, &info) != 0;
  ::CloseHandle(folder);
  if (!known) return FolderLock::kNone;
  // The folder's identity, not its name: two spellings of one folder meet.
  char name[80];
  std::snprintf(name, sizeof name, "Local\\krokit-folder-%08lx-%08lx%08lx",
                static_cast<unsigned long>(info.dwVolumeSerialNumber),
                static_cast<unsigned long>(info.nFileIndexHigh),
                static_cast<unsigned long>(info.nFileIndexLow));
  for (const std::string& held : Held())
    if (held == name) return FolderLock::kTaken;
  HANDLE mutex = ::CreateMutexA(nullptr, FALSE, name);
  if (mutex == nullptr) return FolderLock::kNone;
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    return FolderLock::kInUse;
  }
  Held().push_back(name);
  return FolderLock::kTaken;
}

}  // namespace krokit::host
