/*
 * Carries out the host side of the DOS file layer with POSIX calls on paths that are already host
 * paths. Status and listing calls separate absence, which is a normal answer, from real errors,
 * which FailureOf describes in a Failure. Erase and Rename instead return 0 or a code from
 * CodeOfFailure. Running out of memory is thrown as bad_alloc on both routes.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/host/dosfshost.h"
#include "common/host/readonly_posix.h"
#include "common/base/runerror.h"

namespace krokit::host {

namespace {

std::string Parent(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Not there: no such entry, or a component on the way that is no folder.
bool IsAbsence(int error) { return error == ENOENT || error == ENOTDIR; }

// A failed status or listing call: out of memory is the run's heap overflow.
Failure FailureOf(int error, const std::string& path) {
  if (error == ENOMEM) throw std::bad_alloc();
  Failure failure;
  failure.code = error == EACCES || error == EPERM ? kAccessDenied : CodeOfFailure(error, path);
  // CodeOfFailure maps EIO to a write failure, which would mislead after a mere status or listing
  // call.
  if (failure.code == kWriteFailed) failure.code = kAccessDenied;  // nothing was written
  failure.reason = error == EACCES || error == EPERM ? "access denied" : std::strerror(error);
  // Lowercases the system's message, such as "Input/output error", to agree with the reasons
  // spelled out in this code.
  if (!failure.reason.empty()) failure.reason[0] = static_cast<char>(std::tolower(failure.reason[0]));
  return failure;
}

}  // namespace

// An empty result means the letter has no default root.
std::string DefaultDriveRoot(char letter) {
  const char* home = letter == 'C' ? std::getenv("HOME") : nullptr;
  return home != nullptr ? home : "";
}

// False has two meanings: failure left untouched says the entry is absent, failure filled in says
// it could not be checked. The caller must pass a fresh one to tell them apart.
bool Exists(const std::string& path, Failure& failure) {
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0) return true;
  if (!IsAbsence(errno)) failure = FailureOf(errno, path);
  return false;
}

// An absent entry is a success that leaves status at its default value; false is returned only
// with failure filled in.
bool StatusOf(const std::string& path, bool followLink, EntryStatus& status, Failure& failure) {
  struct stat info;
  status = EntryStatus{};
  if ((followLink ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0) {
    if (IsAbsence(errno)) return true;
    failure = FailureOf(errno, path);
    return false;
  }
  using Kind = EntryStatus::Kind;
  status.kind = S_ISREG(info.st_mode)   ? Kind::kFile
                : S_ISDIR(info.st_mode) ? Kind::kDirectory
                : S_ISLNK(info.st_mode) ? Kind::kLink
                                        : Kind::kOther;
  status.readOnly = IsReadOnlyMode(info);
  // Volume and index together identify the file, whatever path led to it.
  status.volume = static_cast<unsigned long long>(info.st_dev);
  status.index = static_cast<unsigned long long>(info.st_ino);
  return true;
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsReadOnly(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && IsReadOnlyMode(info);
}

bool OpensForReadWrite(const std::string& path) {
  // O_NONBLOCK keeps the probe from waiting on a special file. Nothing is read or written, and
  // without O_CREAT a missing file is not made.
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// An absent directory counts as an empty one and returns true. Names come in the order readdir
// gives them, unsorted.
bool EntriesOf(const std::string& directory, std::vector<std::string>& names, Failure& failure) {
  names.clear();
  const std::string path = directory.empty() ? "." : directory;
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) {
    if (IsAbsence(errno)) return true;
    failure = FailureOf(errno, path);
    return false;
  }
  int error = 0;
  for (;;) {
    // readdir tells its end from a failure by errno alone.
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      // Saved before closedir, which may change errno.
      error = errno;
      break;
    }
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  if (error == 0) return true;
  // A listing that broke off is dropped whole, so the caller does not take part of a directory for
  // all of it.
  names.clear();
  failure = FailureOf(error, path);
  return false;
}

// Looks for a visible cause after a refusal, and returns an empty string when it finds none. The
// order matters: a link to a directory or read-only file is reported by its target, other links as
// links.
std::string WhyDenied(const std::string& path) {
  struct stat link, info;
  if (::lstat(path.c_str(), &link) != 0) return {};
  if (S_ISLNK(link.st_mode)) {
    if (::stat(path.c_str(), &info) != 0) return "is a link";
    if (S_ISDIR(info.st_mode)) return "is a directory";
    return IsReadOnlyMode(info) ? "read-only" : "is a link";
  }
  if (S_ISDIR(link.st_mode)) return "is a directory";
  if (!S_ISREG(link.st_mode)) return "not a regular file";
  if (IsReadOnlyMode(link)) return "read-only";
  if (link.st_nlink > 1) return "the file has another name too (a hard link)";
  return {};
}

int Erase(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) return CodeOfFailure(errno, path);
  // unlink would remove a read-only file if the folder allows it, so the refusal is made here.
  if (S_ISDIR(info.st_mode) || IsReadOnlyMode(info))
    return kAccessDenied;
  return ::unlink(path.c_str()) == 0 ? 0 : CodeOfFailure(errno, path);
}

// The source is examined with lstat, so a link to nothing can still be renamed. The target is
// followed, so a link to a directory or read-only file is refused. Only a move across file systems
// sets reason.
int Rename(const std::string& from, const std::string& to, std::string& reason) {
  struct stat info;
  if (::lstat(from.c_str(), &info) != 0) return CodeOfFailure(errno, from);
  if (::stat(to.c_str(), &info) == 0 && (S_ISDIR(info.st_mode) || IsReadOnlyMode(info)))
    return kAccessDenied;
  if (std::rename(from.c_str(), to.c_str()) == 0) return 0;
  if (errno == EXDEV) reason = kOtherFileSystem;
  return CodeOfFailure(errno, to);
}

// A rename changes the folder, so the folder must be flushed for the new name to survive a crash.
// This is best effort: a failure is not reported.
void SyncParentDirectory(const std::string& path) {
  const int fd = ::open(Parent(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  while (::fsync(fd) != 0 && errno == EINTR) {
  }
  ::close(fd);
}

int CodeOfFailure(int error, const std::string& path) {
  switch (error) {
    case ENOMEM:
      throw std::bad_alloc();
    case ENOENT:
      // For a missing "a/b", an existing "a" gives kFileNotFound and a missing "a" gives
      // kPathNotFound, so path must be the one the failed call used.
      return IsDirectory(Parent(path)) ? kFileNotFound : kPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
    case EIO:
      return kWriteFailed;
    default:
      return kAccessDenied;
  }
}

}  // namespace krokit::host
