#include "common/folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/dosfs.h"
#include "common/runerror.h"

namespace krokit {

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

}  // namespace

void LockFolder(std::string_view program, std::string_view dosDirectory) {
  std::string host;
  try {
    host = dosDirectory.empty() ? std::string(".") : MapPath(dosDirectory);
  } catch (const RunError&) {
    return;
  }
  const int fd = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info;
  if (fstat(fd, &info) != 0) {
    close(fd);
    return;
  }
  // A lock is held per open descriptor: a second one on the same folder would
  // meet this process's own.
  for (const HeldFolder& folder : Held())
    if (folder.device == info.st_dev && folder.inode == info.st_ino) {
      close(fd);
      return;
    }
  int locked;
  do {
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0 && errno == EWOULDBLOCK) {
    close(fd);
    const std::string folder = dosDirectory.empty()
                                   ? std::string("the current folder")
                                   : "the folder \"" + std::string(dosDirectory) + "\"";
    throw RunError(kFolderInUse, std::string(program) + ": another run is using " + folder +
                                     "; nothing was touched.");
  }
  // Where the file system has no such locks the run goes on as it always did.
  if (locked != 0) {
    close(fd);
    return;
  }
  Held().push_back({fd, info.st_dev, info.st_ino});
}

}  // namespace krokit
