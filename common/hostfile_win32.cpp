#include <windows.h>

#include <utility>

#include "common/dosfshost.h"
#include "common/hostfile.h"
#include "common/runerror.h"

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
};

OpenMode ModeOf(Access access) {
  switch (access) {
    case Access::kRead: return {GENERIC_READ, OPEN_EXISTING};
    case Access::kCreate: return {GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS};
    case Access::kReadWrite:
    case Access::kAppend: break;
  }
  return {GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING};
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
  // The attribute is checked here, not left to CreateFile: Wine run as root lets a
  // write through a read-only file.
  const DWORD attributes = GetFileAttributesA(hostPath.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return kAccessDenied;
  if (exists && access != Access::kRead && (attributes & FILE_ATTRIBUTE_READONLY))
    return kAccessDenied;
  const OpenMode mode = ModeOf(access);
  // Shared every way, as a POSIX file is: others may read it, and it may be renamed
  // or erased while open.
  HANDLE handle = CreateFileA(hostPath.c_str(), mode.rights,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              mode.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return host::CodeOfFailure(static_cast<int>(GetLastError()), hostPath);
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

bool HostFile::Truncate(long long size) {
  LARGE_INTEGER here{};
  LARGE_INTEGER none{};
  if (!SetFilePointerEx(Handle(handle_), none, &here, FILE_CURRENT) || !Seek(size) ||
      !SetEndOfFile(Handle(handle_)))
    return false;
  return SetFilePointerEx(Handle(handle_), here, nullptr, FILE_BEGIN) != 0;
}

bool HostFile::Close() {
  if (!IsOpen()) return true;
  return CloseHandle(Handle(std::exchange(handle_, kNoHandle))) != 0;
}

}  // namespace krokit
