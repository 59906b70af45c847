#include <windows.h>

#include <new>
#include <string>

#include "common/host/dosfshost.h"
#include "common/host/readonly_win32.h"
#include "common/base/runerror.h"

// The DOS file layer on Windows: names compare without case and drive letters are
// the file system's own, the read-only attribute is the file's, and the DOS codes
// are Windows' error codes. Paths keep "/" as separator, which every call takes.

namespace krokit::host {

namespace {

DWORD AttributesOf(const std::string& path) { return GetFileAttributesA(path.c_str()); }

bool IsFileAttribute(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

HANDLE OpenForQuery(const std::string& path, DWORD rights) {
  // FILE_FLAG_BACKUP_SEMANTICS lets a directory open too; callers look at what it is.
  return CreateFileA(path.c_str(), rights, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// A search for one name that matches nothing may end with "no more files" (Wine
// says so for a link to nothing).
bool IsAbsence(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME || error == ERROR_BAD_PATHNAME || error == ERROR_DIRECTORY ||
         error == ERROR_NO_MORE_FILES;
}

// A failed status or listing call: out of memory is the run's heap overflow.
Failure FailureOf(DWORD error, const std::string& path) {
  if (error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY) throw std::bad_alloc();
  Failure failure;
  failure.code = CodeOfFailure(static_cast<int>(error), path);
  if (failure.code == kWriteFailed) failure.code = kAccessDenied;  // nothing was written
  failure.reason = error == ERROR_ACCESS_DENIED ? std::string("access denied")
                                                 : "Windows error " + std::to_string(error);
  return failure;
}

}  // namespace

std::string DefaultDriveRoot(char letter) { return std::string(1, letter) + ":"; }

// An entry of this very spelling: the shared layer resolves other spellings itself,
// so that names kept and host paths reported are the ones POSIX gives.
bool Exists(const std::string& path, Failure& failure) {
  const std::size_t cut = path.find_last_of("/\\:");
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  if (name.empty() || name == "." || name == "..")
    return AttributesOf(path) != INVALID_FILE_ATTRIBUTES;
  if (name.find_first_of("*?") != std::string::npos) return false;
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileExA(path.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                 nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (!IsAbsence(error)) failure = FailureOf(error, path);
    return false;
  }
  FindClose(find);
  return name == entry.cFileName;
}

// The volume and the file index name a file; the C runtime's stat gives every file
// the inode 0, which would make any two the same.
bool StatusOf(const std::string& path, bool followLink, EntryStatus& status, Failure& failure) {
  status = EntryStatus{};
  const DWORD attributes = AttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (IsAbsence(error)) return true;
    failure = FailureOf(error, path);
    return false;
  }
  using Kind = EntryStatus::Kind;
  if (!followLink && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    status.kind = Kind::kLink;
    return true;
  }
  HANDLE handle = OpenForQuery(path, 0);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (IsAbsence(error)) return true;  // a link to nothing
    failure = FailureOf(error, path);
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = GetFileInformationByHandle(handle, &info) != 0;
  const DWORD type = GetFileType(handle);
  const DWORD error = GetLastError();
  CloseHandle(handle);
  if (!known) {
    failure = FailureOf(error, path);
    return false;
  }
  status.kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::kDirectory
                : type == FILE_TYPE_DISK                          ? Kind::kFile
                                                                  : Kind::kOther;
  status.readOnly = status.kind == Kind::kFile && IsReadOnlyAttribute(info.dwFileAttributes);
  status.volume = info.dwVolumeSerialNumber;
  status.index = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return true;
}

bool IsDirectory(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsReadOnly(const std::string& path) { return IsReadOnlyAttribute(AttributesOf(path)); }

bool OpensForReadWrite(const std::string& path) {
  HANDLE handle = OpenForQuery(path, GENERIC_READ | GENERIC_WRITE);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

// Long names only: the caller matches them with its own wildcards, since Windows'
// own also match the 8.3 short names ("*.pbn" would find "x.pbnx"). Hidden files
// are left out as a DOS listing of attribute 32 leaves them.
bool EntriesOf(const std::string& directory, std::vector<std::string>& names, Failure& failure) {
  names.clear();
  std::string pattern = directory;
  if (!pattern.empty() && pattern.back() != '/' && pattern.back() != '\\' && pattern.back() != ':')
    pattern += '/';
  pattern += '*';
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileExA(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                 nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (IsAbsence(error)) return true;
    failure = FailureOf(error, directory);
    return false;
  }
  do {
    const std::string name = entry.cFileName;
    if (name != "." && name != ".." && !(entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN))
      names.push_back(name);
  } while (FindNextFileA(find, &entry));
  const DWORD error = GetLastError();
  FindClose(find);
  if (error == ERROR_NO_MORE_FILES) return true;
  names.clear();
  failure = FailureOf(error, directory);
  return false;
}

std::string WhyDenied(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return {};
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "is a directory";
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return "is a link";
  if (IsReadOnlyAttribute(attributes)) return "read-only";
  HANDLE handle = OpenForQuery(path, 0);
  if (handle == INVALID_HANDLE_VALUE) return {};
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = GetFileInformationByHandle(handle, &info) != 0;
  const DWORD type = GetFileType(handle);
  CloseHandle(handle);
  if (type != FILE_TYPE_DISK) return "not a regular file";
  if (known && info.nNumberOfLinks > 1) return "the file has another name too (a hard link)";
  return {};
}

int Erase(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return CodeOfFailure(static_cast<int>(GetLastError()), path);
  if (!IsFileAttribute(attributes) || IsReadOnlyAttribute(attributes)) return kAccessDenied;
  return DeleteFileA(path.c_str()) ? 0 : CodeOfFailure(static_cast<int>(GetLastError()), path);
}

// MOVEFILE_REPLACE_EXISTING: the C runtime's rename refuses an existing target.
// Without MOVEFILE_COPY_ALLOWED a move to another volume fails, as on POSIX;
// MOVEFILE_WRITE_THROUGH returns once the move is on the disk.
int Rename(const std::string& from, const std::string& to, std::string& reason) {
  if (AttributesOf(from) == INVALID_FILE_ATTRIBUTES)
    return CodeOfFailure(static_cast<int>(GetLastError()), from);
  const DWORD target = AttributesOf(to);
  if (target != INVALID_FILE_ATTRIBUTES && (!IsFileAttribute(target) || IsReadOnlyAttribute(target)))
    return kAccessDenied;
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return 0;
  const DWORD error = GetLastError();
  if (error == ERROR_NOT_SAME_DEVICE) reason = kOtherFileSystem;
  return CodeOfFailure(static_cast<int>(error), to);
}

// Windows has no flush of a folder: Rename writes its move through itself.
void SyncParentDirectory(const std::string&) {}

// `error` is a Windows error code (GetLastError).
int CodeOfFailure(int error, const std::string&) {
  switch (static_cast<DWORD>(error)) {
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      throw std::bad_alloc();
    case ERROR_FILE_NOT_FOUND:
      return kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_NOT_READY:
      return kPathNotFound;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_WRITE_FAULT:
    case ERROR_CRC:
      return kWriteFailed;
    default:
      return kAccessDenied;
  }
}

}  // namespace krokit::host
