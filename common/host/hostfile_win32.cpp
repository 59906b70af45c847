#include <windows.h>

#include <string>
#include <utility>

#include "common/host/dosfshost.h"
#include "common/host/readonly_win32.h"
#include "common/host/hostfile.h"
#include "common/base/runerror.h"

// HostFile on a Win32 HANDLE: no C runtime descriptor, so no text mode, 64-bit
// offsets throughout, and a read after the end sees what was appended since.

namespace krokit {

namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// ReadFile and WriteFile take at most this many bytes a call.
constexpr std::size_t kMostPerCall = 1u << 30;

struct OpenMode {
  DWORD rights;
  DWORD disposition;
  DWORD flags;
};

// kAppend has the right to append but not to write elsewhere: then every write
// goes to the end, as with O_APPEND.
OpenMode ModeOf(Access access) {
  switch (access) {
    case Access::kRead: return {GENERIC_READ, OPEN_EXISTING, 0};
    case Access::kCreate: return {GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS, 0};
    case Access::kAppend:
      return {GENERIC_READ | FILE_APPEND_DATA | FILE_WRITE_ATTRIBUTES, OPEN_EXISTING, 0};
    case Access::kCreateNew:
      return {GENERIC_READ | GENERIC_WRITE, CREATE_NEW, FILE_FLAG_OPEN_REPARSE_POINT};
    case Access::kTemporary: return {GENERIC_READ | GENERIC_WRITE, CREATE_NEW, 0};
    case Access::kReadWrite: break;
  }
  return {GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, 0};
}

// A directory or a read-only file under the name of a temporary file stops the
// run (code 5); anything else there is replaced.
int CheckTemporaryName(const std::string& hostPath) {
  const DWORD attributes = GetFileAttributesA(hostPath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return 0;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) || host::IsReadOnlyAttribute(attributes)
             ? kAccessDenied
             : 0;
}

// A temporary file is made under a name of its own and renamed onto its fixed
// name, which replaces whatever link stood there without following it: erasing a
// POSIX link under Wine would erase what it points to, and a create would write
// through it.
int OpenTemporary(HostFile& file, const std::string& hostPath) {
  if (const int code = CheckTemporaryName(hostPath)) return code;
  const std::string fresh = hostPath + "." + std::to_string(GetCurrentProcessId()) + ".new";
  if (const int code = file.Open(fresh, Access::kCreate)) return code;
  if (!MoveFileExA(fresh.c_str(), hostPath.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    const int code = host::CodeOfFailure(static_cast<int>(GetLastError()), hostPath);
    file.Close();
    DeleteFileA(fresh.c_str());
    return code;
  }
  return 0;
}

// A file with a further name (a hard link) would take a write in place there too;
// looked at before the open, which may empty it.
bool HasOtherNames(const std::string& hostPath) {
  HANDLE handle = CreateFileA(hostPath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  return known && info.nNumberOfLinks > 1;
}

}  // namespace

HostFile::HostFile(HostFile&& other) noexcept : handle_(std::exchange(other.handle_, kNoHandle)) {}

HostFile& HostFile::operator=(HostFile&& other) noexcept {
  if (this != &other) {
    if (IsOpen()) CloseHandle(Handle(handle_));
    handle_ = std::exchange(other.handle_, kNoHandle);
  }
  return *this;
}

HostFile::~HostFile() {
  if (IsOpen()) CloseHandle(Handle(handle_));
}

int HostFile::Open(const std::string& hostPath, Access access) {
  Close();
  if (access == Access::kTemporary) return OpenTemporary(*this, hostPath);
  // The attribute is checked here, not left to CreateFile: Wine run as root lets a
  // write through a read-only file.
  const DWORD attributes = GetFileAttributesA(hostPath.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  // A file written in place is a file of this one name: a link would carry the
  // write elsewhere.
  const bool inPlace = access == Access::kCreate || access == Access::kAppend;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return kAccessDenied;
  if (exists && inPlace && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return kAccessDenied;
  if (exists && access != Access::kRead && host::IsReadOnlyAttribute(attributes))
    return kAccessDenied;
  if (exists && inPlace && HasOtherNames(hostPath)) return kAccessDenied;
  const OpenMode mode = ModeOf(access);
  // Shared every way, as a POSIX file is: others may read it, and it may be renamed
  // or erased while open.
  HANDLE handle = CreateFileA(hostPath.c_str(), mode.rights,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              mode.disposition, FILE_ATTRIBUTE_NORMAL | mode.flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return host::CodeOfFailure(static_cast<int>(GetLastError()), hostPath);
  // Only a file on a disk: no device or pipe is read or written.
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    return kAccessDenied;
  }
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  return 0;
}

long long HostFile::Read(char* to, std::size_t count) {
  DWORD got = 0;
  const DWORD asked = static_cast<DWORD>(count < kMostPerCall ? count : kMostPerCall);
  if (!ReadFile(Handle(handle_), to, asked, &got, nullptr))
    return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
  return static_cast<long long>(got);
}

long long HostFile::ReadAt(long long offset, char* to, std::size_t count) {
  LARGE_INTEGER here{};
  LARGE_INTEGER none{};
  if (!SetFilePointerEx(Handle(handle_), none, &here, FILE_CURRENT)) return -1;
  if (!Seek(offset)) return -1;
  const long long got = Read(to, count);
  if (!SetFilePointerEx(Handle(handle_), here, nullptr, FILE_BEGIN)) return -1;
  return got;
}

bool HostFile::Write(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t left = bytes.size() - done;
    DWORD wrote = 0;
    if (!WriteFile(Handle(handle_), bytes.data() + done,
                   static_cast<DWORD>(left < kMostPerCall ? left : kMostPerCall), &wrote, nullptr) ||
        wrote == 0)
      return false;
    done += wrote;
  }
  return true;
}

bool HostFile::Seek(long long offset) {
  LARGE_INTEGER to;
  to.QuadPart = offset;
  return offset >= 0 && SetFilePointerEx(Handle(handle_), to, nullptr, FILE_BEGIN);
}

long long HostFile::Size() const {
  LARGE_INTEGER size;
  if (GetFileType(Handle(handle_)) != FILE_TYPE_DISK || !GetFileSizeEx(Handle(handle_), &size))
    return 0;
  return size.QuadPart;
}

// Through a second handle with the right to write anywhere: a file opened to
// append has the right to append only.
bool HostFile::Truncate(long long size) {
  HANDLE writer = ReOpenFile(Handle(handle_), GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
  if (writer == INVALID_HANDLE_VALUE) return false;
  FILE_END_OF_FILE_INFO end;
  end.EndOfFile.QuadPart = size;
  const bool cut = SetFileInformationByHandle(writer, FileEndOfFileInfo, &end, sizeof end) != 0;
  CloseHandle(writer);
  return cut;
}

// FlushFileBuffers wants the right to write, which a file opened for reading (as
// fsync takes it on POSIX) lacks: it then flushes through a second handle.
bool HostFile::Sync() {
  if (GetFileType(Handle(handle_)) != FILE_TYPE_DISK) return true;
  if (FlushFileBuffers(Handle(handle_))) return true;
  if (GetLastError() != ERROR_ACCESS_DENIED) return false;
  HANDLE writer = ReOpenFile(Handle(handle_), GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
  if (writer == INVALID_HANDLE_VALUE) return false;
  const bool flushed = FlushFileBuffers(writer) != 0;
  CloseHandle(writer);
  return flushed;
}

bool HostFile::Close() {
  if (!IsOpen()) return true;
  return CloseHandle(Handle(std::exchange(handle_, kNoHandle))) != 0;
}

}  // namespace krokit
