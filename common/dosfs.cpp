/*
 * Lets code that uses DOS-style names work on a POSIX file system. MapPath turns such a name into
 * a host path, and the functions that open, query, erase, rename or list files pass their names
 * through it before any system call. Failures take two routes: opening, erasing and renaming turn
 * errno into a code with CodeOfErrno and hand it to Fail, while the queries catch RunError and
 * answer false or an empty list. The only state kept between calls is the user id and umask that
 * OpenFile caches.
 */
#include "common/dosfs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "common/runerror.h"

namespace krokit {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// byte above 127 has where char is signed.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool SameWithoutCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Sorted order of listings: without regard to case, then bytewise.
bool ListingOrder(const std::string& a, const std::string& b) {
  // The bytewise tie-break keeps the order fixed for names differing only in case: "b.txt",
  // "B.txt", "a.txt" sort as "a.txt", "B.txt", "b.txt".
  std::string la(a), lb(b);
  std::transform(la.begin(), la.end(), la.begin(), Lower);
  std::transform(lb.begin(), lb.end(), lb.begin(), Lower);
  return la != lb ? la < lb : a < b;
}

// lstat does not follow links, so a link whose target is gone still counts as an existing entry.
bool Exists(const std::string& hostPath) {
  struct stat info;
  return lstat(hostPath.c_str(), &info) == 0;
}

bool IsDirectory(const std::string& hostPath) {
  struct stat info;
  return stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// An empty directory name means the current one. A directory that cannot be opened gives an empty
// list, which callers cannot tell from a directory with no entries.
std::vector<std::string> EntriesOf(const std::string& hostDirectory) {
  std::vector<std::string> names;
  DIR* dir = opendir(hostDirectory.empty() ? "." : hostDirectory.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end(), ListingOrder);
  return names;
}

// An empty directory yields the bare name, so a relative path stays relative instead of starting
// at "/".
std::string Join(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

// The host root a leading drive letter stands for; `rest` is the name after it.
std::string DriveRoot(char drive, std::string_view dosName) {
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
  std::string variable = std::string("KROKIT_DRIVE_") + letter;
  const char* root = std::getenv(variable.c_str());
  if (root == nullptr || *root == '\0') {
    // Only C has a fallback, HOME; another letter without its variable is an error. Fail must not
    // return here, since a null root cannot become a string.
    root = letter == 'C' ? std::getenv("HOME") : nullptr;
    if (root == nullptr || *root == '\0') Fail(kPathNotFound, "drive", dosName);
  }
  return root;
}

// Gives "a" for "a/b", "/" for "/x" and "." for a bare "x", so the result can be passed to stat in
// each case.
std::string Parent(const std::string& hostPath) {
  std::size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

}  // namespace

// With KROKIT_DRIVE_C set to "/srv/" and a folder "data" on disk, "C:\Data\New.txt" starts as
// "/srv/"; "Data" is not there as spelled, so the listing supplies "data"; "New.txt" matches
// nothing and is kept as typed, giving "/srv/data/New.txt".
std::string MapPath(std::string_view dosName) {
  std::string name(dosName);
  std::replace(name.begin(), name.end(), '\\', '/');
  std::string resolved;
  std::size_t at = 0;
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
    resolved = DriveRoot(name[0], dosName);
    if (resolved.size() > 1 && resolved.back() == '/') resolved.pop_back();
    at = 2;
    // The separator after the colon is optional: "C:x" and "C:\x" both start at the drive's root,
    // as no current directory is kept per drive.
    if (at < name.size() && name[at] == '/') ++at;
    if (resolved != "/") resolved += "/";
  } else if (!name.empty() && name[0] == '/') {
    resolved = "/";
    at = 1;
  }
  // Resolve each component; stop resolving once one is missing.
  bool resolving = true;
  while (at <= name.size()) {
    std::size_t slash = name.find('/', at);
    std::size_t end = slash == std::string::npos ? name.size() : slash;
    std::string component = name.substr(at, end - at);
    if (!component.empty()) {
      std::string exact = Join(resolved, component);
      // An exact spelling wins over a match without case, and the directory is listed only when
      // the exact name is absent. "." and ".." go through unresolved.
      if (resolving && component != "." && component != ".." && !Exists(exact)) {
        std::string found;
        for (const std::string& entry : EntriesOf(resolved))
          if (SameWithoutCase(entry, component)) { found = entry; break; }
        // Below a missing component nothing can exist, so the remaining ones are appended as typed
        // without further lookups. This is also how a file about to be created keeps its spelling.
        if (found.empty()) resolving = false;
        else exact = Join(resolved, found);
      }
      resolved = exact;
    }
    if (slash == std::string::npos) break;
    // A trailing separator survives the mapping, so "dir\" becomes "dir/".
    if (slash + 1 == name.size()) resolved += "/";
    at = slash + 1;
  }
  return resolved;
}

// The separator stays in the result, so a file name can be appended directly: "C:\a\b.txt" gives
// "C:\a\". A name without one gives an empty string.
std::string ArgumentDirectory(std::string_view firstArgument) {
  std::size_t cut = firstArgument.find_last_of("\\/");
  return cut == std::string_view::npos ? std::string() : std::string(firstArgument.substr(0, cut + 1));
}

int CodeOfErrno(int error, const std::string& hostPath) {
  switch (error) {
    case ENOENT:
      // ENOENT does not say whether the file or a folder on the way is missing, so the parent is
      // checked to choose the code.
      return IsDirectory(Parent(hostPath)) ? kFileNotFound : kPathNotFound;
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

// Looks at the owner's write bit alone and follows links. A missing file, a directory or an
// unmapped drive answers false.
bool IsReadOnly(std::string_view name) {
  struct stat info;
  try {
    std::string host = MapPath(name);
    return stat(host.c_str(), &info) == 0 && S_ISREG(info.st_mode) && !(info.st_mode & S_IWUSR);
  } catch (const RunError&) {
    return false;
  }
}

// Returns a descriptor that the caller must close; failures leave through Fail.
int OpenFile(std::string_view dosName, Access access, std::string_view operation) {
  std::string host = MapPath(dosName);
  if (dosName.empty()) Fail(kFileNotFound, operation, dosName);
  // lstat first: a plain file (the usual case) needs no second look.
  struct stat link;
  const bool linkExists = lstat(host.c_str(), &link) == 0;
  struct stat info = link;
  bool exists = linkExists;
  if (linkExists && S_ISLNK(link.st_mode)) exists = stat(host.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) Fail(kAccessDenied, operation, dosName);
  // The mode bit is tested explicitly because open would let a privileged user write to a file
  // marked read-only.
  if (exists && access != Access::kRead && !(info.st_mode & S_IWUSR))
    Fail(kAccessDenied, operation, dosName);
  int flags = O_RDONLY;
  switch (access) {
    case Access::kRead: flags = O_RDONLY; break;
    case Access::kReadWrite: flags = O_RDWR; break;
    case Access::kCreate: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    // Neither O_APPEND nor O_CREAT is given: the file must already exist, and the position starts
    // at 0 until the caller moves it.
    case Access::kAppend: flags = O_RDWR; break;
  }
  if (access == Access::kCreate && exists) {
    // Emptying a file in place makes ext4 push it to disk at its close, which costs
    // milliseconds per temporary file; a plain file of our own is replaced instead.
    static const uid_t self = geteuid();
    // The umask can only be read by setting it, so it is set to 0 and put back at once.
    static const mode_t mask = [] {
      mode_t old = umask(0);
      umask(old);
      return old;
    }();
    const mode_t mode = link.st_mode & 07777;
    // Replacement would turn a link into a plain file, split a hard-linked file from its other
    // names, or change the owner, so those cases take the truncating open below.
    if (S_ISREG(link.st_mode) && link.st_nlink == 1 && link.st_uid == self &&
        unlink(host.c_str()) == 0) {
      int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd >= 0) {
        // open strips the umask bits from the mode: an old 0664 under umask 022 comes out as 0644,
        // and fchmod puts it back to 0664.
        if (mode & mask) fchmod(fd, mode);
        return fd;
      }
    }
  }
  int fd = open(host.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) Fail(CodeOfErrno(errno, host), operation, dosName);
  return fd;
}

// Stricter than presence: the name must lead to a regular file with the owner's write bit that
// really opens for reading and writing.
bool FileExists(std::string_view name) {
  if (name.empty()) return false;
  try {
    std::string host = MapPath(name);
    struct stat info;
    if (stat(host.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !(info.st_mode & S_IWUSR))
      return false;
    int fd = open(host.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
  } catch (const RunError&) {
    return false;
  }
}

void EraseFile(std::string_view name) {
  std::string host = MapPath(name);
  struct stat info;
  if (lstat(host.c_str(), &info) != 0) Fail(CodeOfErrno(errno, host), "erase", name);
  // unlink depends on the folder's permissions, not the file's, so the read-only rule has to be
  // applied here. Because of lstat, a link is judged and removed itself, not its target.
  if (S_ISDIR(info.st_mode) || (S_ISREG(info.st_mode) && !(info.st_mode & S_IWUSR)))
    Fail(kAccessDenied, "erase", name);
  if (unlink(host.c_str()) != 0) Fail(CodeOfErrno(errno, host), "erase", name);
}

void RenameFile(std::string_view from, std::string_view to) {
  std::string hostFrom = MapPath(from);
  std::string hostTo = MapPath(to);
  // The inner quotes join the two names into one location, a" to "b, for a message that supplies
  // the outer pair.
  std::string location = std::string(from) + "\" to \"" + std::string(to);
  struct stat info;
  if (lstat(hostFrom.c_str(), &info) != 0) Fail(CodeOfErrno(errno, hostFrom), "rename", location);
  // rename replaces an existing target without asking, so a directory or read-only target is
  // refused first.
  if (stat(hostTo.c_str(), &info) == 0 &&
      (S_ISDIR(info.st_mode) || !(info.st_mode & S_IWUSR)))
    Fail(kAccessDenied, "rename", location);
  if (rename(hostFrom.c_str(), hostTo.c_str()) != 0)
    Fail(CodeOfErrno(errno, hostTo), "rename", location);
}

// A dot is an ordinary character, so "*.*" does not match "readme". For "*.pbn" and "a.b.pbn", the
// first dot matches but "b" fails against "p"; the star then grows to "a.b" and the rest fits.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the latest star takes one more character and matching resumes just after it.
      // Earlier stars need no second try.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> ListFiles(std::string_view dosDirectory, std::string_view pattern) {
  std::vector<std::string> names;
  std::string host;
  try {
    host = dosDirectory.empty() ? std::string() : MapPath(dosDirectory);
  } catch (const RunError&) {
    return names;
  }
  for (const std::string& entry : EntriesOf(host)) {
    // Names starting with a dot are left out even when the pattern fits them.
    if (entry[0] == '.' || !WildcardMatch(pattern, entry)) continue;
    struct stat info;
    if (stat(Join(host, entry).c_str(), &info) == 0 && S_ISREG(info.st_mode))
      names.push_back(entry);
  }
  return names;
}

// Device and inode are compared, so two spellings or links leading to one file are the same. If
// either is missing the answer is false.
bool SameFile(std::string_view a, std::string_view b) {
  try {
    struct stat first, second;
    return stat(MapPath(a).c_str(), &first) == 0 && stat(MapPath(b).c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  } catch (const RunError&) {
    return false;
  }
}

}  // namespace krokit
