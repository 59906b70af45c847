#include "common/host/hostfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "common/host/dosfshost.h"
#include "common/host/readonly_posix.h"
#include "common/base/runerror.h"

namespace krokit {

namespace {

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

int OpenFlags(Access access) {
  switch (access) {
    case Access::kRead: return O_RDONLY;
    case Access::kCreate: return O_WRONLY | O_CREAT | O_TRUNC;
    case Access::kAppend: return O_RDWR | O_APPEND;
    case Access::kCreateNew: return O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    case Access::kTemporary: return O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    case Access::kReadWrite: break;
  }
  return O_RDWR;
}

// Clears the name for a temporary file: 0, or the DOS code that stops the run.
int ClearTemporaryName(const std::string& hostPath) {
  struct stat entry;
  if (::lstat(hostPath.c_str(), &entry) != 0)
    return errno == ENOENT ? 0 : host::CodeOfFailure(errno, hostPath);
  if (S_ISDIR(entry.st_mode)) return kAccessDenied;
  if (host::IsReadOnlyMode(entry)) return kAccessDenied;
  if (::unlink(hostPath.c_str()) != 0 && errno != ENOENT) return host::CodeOfFailure(errno, hostPath);
  return 0;
}

// A file written in place (kCreate, kAppend) is a regular file of this one name:
// a link, or a file with further names (a hard link), would carry the write
// elsewhere. Nothing but a regular file is opened at all, so no FIFO or device is
// ever waited on.
int RefusedEntry(const struct stat& link, Access access) {
  const bool inPlace = access == Access::kCreate || access == Access::kAppend;
  if (inPlace && (S_ISLNK(link.st_mode) || (S_ISREG(link.st_mode) && link.st_nlink > 1)))
    return kAccessDenied;
  return 0;
}

}  // namespace

HostFile::HostFile(HostFile&& other) noexcept : handle_(std::exchange(other.handle_, kNoHandle)) {}

HostFile& HostFile::operator=(HostFile&& other) noexcept {
  if (this != &other) {
    if (IsOpen()) ::close(Descriptor(handle_));
    handle_ = std::exchange(other.handle_, kNoHandle);
  }
  return *this;
}

HostFile::~HostFile() {
  if (IsOpen()) ::close(Descriptor(handle_));
}

int HostFile::Open(const std::string& hostPath, Access access) {
  Close();
  if (access == Access::kTemporary) {
    if (const int code = ClearTemporaryName(hostPath)) return code;
    const int fd = ::open(hostPath.c_str(), OpenFlags(access) | O_CLOEXEC, 0666);
    if (fd < 0) return host::CodeOfFailure(errno, hostPath);
    handle_ = fd;
    return 0;
  }
  // lstat first: a plain file (the usual case) needs no second look.
  // A status that fails for another reason than a missing entry is the failure.
  struct stat link;
  const bool linkExists = ::lstat(hostPath.c_str(), &link) == 0;
  if (!linkExists && errno != ENOENT && errno != ENOTDIR) return host::CodeOfFailure(errno, hostPath);
  struct stat info = link;
  bool exists = linkExists;
  // A new file is made only where nothing at all stands under the name.
  if (linkExists && access == Access::kCreateNew) return kAccessDenied;
  if (linkExists) {
    if (const int code = RefusedEntry(link, access)) return code;
    if (S_ISLNK(link.st_mode)) {
      exists = ::stat(hostPath.c_str(), &info) == 0;
      if (!exists && errno != ENOENT && errno != ENOTDIR) return host::CodeOfFailure(errno, hostPath);
    }
  }
  if (exists && !S_ISREG(info.st_mode)) return kAccessDenied;
  if (exists && access != Access::kRead && host::IsReadOnlyMode(info)) return kAccessDenied;
  // Not waiting on what may have come under the name since it was looked at: the
  // open does not block, and the file opened must still be a regular one.
  int flags = OpenFlags(access) | O_CLOEXEC | O_NONBLOCK;
  if (access == Access::kCreate || access == Access::kAppend) flags |= O_NOFOLLOW;
  const int fd = ::open(hostPath.c_str(), flags, 0666);
  if (fd < 0) return errno == ELOOP || errno == ENXIO ? kAccessDenied : host::CodeOfFailure(errno, hostPath);
  struct stat opened;
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
      ((access == Access::kCreate || access == Access::kAppend) && opened.st_nlink > 1)) {
    ::close(fd);
    return kAccessDenied;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  handle_ = fd;
  return 0;
}

long long HostFile::Read(char* to, std::size_t count) {
  ssize_t got;
  do {
    got = ::read(Descriptor(handle_), to, count);
  } while (got < 0 && errno == EINTR);
  return got;
}

long long HostFile::ReadAt(long long offset, char* to, std::size_t count) {
  ssize_t got;
  do {
    got = ::pread(Descriptor(handle_), to, count, static_cast<off_t>(offset));
  } while (got < 0 && errno == EINTR);
  return got;
}

bool HostFile::Write(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(Descriptor(handle_), bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

bool HostFile::Seek(long long offset) {
  return ::lseek(Descriptor(handle_), static_cast<off_t>(offset), SEEK_SET) >= 0;
}

long long HostFile::Size() const {
  struct stat status;
  if (::fstat(Descriptor(handle_), &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  return static_cast<long long>(status.st_size);
}

bool HostFile::Truncate(long long size) {
  return ::ftruncate(Descriptor(handle_), static_cast<off_t>(size)) == 0;
}

bool HostFile::Sync() {
  int synced;
  do {
    synced = ::fsync(Descriptor(handle_));
  } while (synced != 0 && errno == EINTR);
  return synced == 0 || errno == EINVAL || errno == ENOTSUP;
}

bool HostFile::Close() {
  if (!IsOpen()) return true;
  const int fd = Descriptor(std::exchange(handle_, kNoHandle));
  return ::close(fd) == 0;
}

}  // namespace krokit
