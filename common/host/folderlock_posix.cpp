#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "common/host/folderlockhost.h"

namespace krokit::host {

namespace {

struct HeldFolder {
  int fd;
  dev_t device;
  ino_t inode;
};

// Open for the life of the process: closing a descriptor lets its lock go.
std::vector<HeldFolder>& Held() {
  static std::vector<HeldFolder> held;
  return held;
}

// One try at the lock of `path`: kTaken with `fd` open on the folder (-1 where
// this process holds it for good already), else the descriptor closed.
FolderLock TryLock(const std::string& path, std::string& reason, int& fd, struct stat& info) {
  fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return FolderLock::kMissing;
    reason = errno == EACCES || errno == EPERM
                 ? "the folder cannot be opened for reading to lock it (access denied)"
                 : "the folder cannot be opened to lock it (" + std::string(std::strerror(errno)) + ")";
    return FolderLock::kNone;
  }
  if (::fstat(fd, &info) != 0) {
    reason = "the folder cannot be examined to lock it (" + std::string(std::strerror(errno)) + ")";
    ::close(fd);
    return FolderLock::kNone;
  }
  // A lock is held per open descriptor: a second one on the same folder would
  // meet this process's own.
  for (const HeldFolder& folder : Held())
    if (folder.device == info.st_dev && folder.inode == info.st_ino) {
      ::close(fd);
      fd = -1;
      return FolderLock::kTaken;
    }
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return FolderLock::kInUse;
    reason = error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL
                 ? "the file system of the folder has no locks"
                 : "the folder cannot be locked (" + std::string(std::strerror(error)) + ")";
    return FolderLock::kNone;
  }
  return FolderLock::kTaken;
}

}  // namespace

FolderLock LockFolder(const std::string& path, std::string& reason) {
  int fd = -1;
  struct stat info;
  const FolderLock lock = TryLock(path, reason, fd, info);
  if (lock == FolderLock::kTaken && fd >= 0) Held().push_back({fd, info.st_dev, info.st_ino});
  return lock;
}

FolderLock HoldFolder(const std::string& path, std::string& reason, std::intptr_t& held) {
  int fd = -1;
  struct stat info;
  const FolderLock lock = TryLock(path, reason, fd, info);
  held = lock == FolderLock::kTaken && fd >= 0 ? fd : kNoHold;
  return lock;
}

// Closing the descriptor lets the lock go.
void ReleaseFolder(std::intptr_t held) {
  if (held != kNoHold) ::close(static_cast<int>(held));
}

// A signal cuts the wait short; the next try comes sooner, which does no harm.
void WaitBeforeRetry(int milliseconds) {
  const timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  nanosleep(&wait, nullptr);
}

}  // namespace krokit::host
