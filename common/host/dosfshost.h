#pragma once
// What the DOS file layer needs from the host, on host paths: dosfs.cpp maps the
// names and keeps the rules every host shares; dosfs_posix.cpp and dosfs_win32.cpp
// ask the file system.

#include <string>
#include <vector>

namespace krokit::host {

// A failed host call as the DOS layer reports it: its code and its reason in words.
struct Failure {
  int code = 0;
  std::string reason;
};

// The entry itself is there (a link counts, whatever it points to). A failure
// other than "not there" fills `failure` (out of memory: std::bad_alloc).
bool Exists(const std::string& path, Failure& failure);
// A directory, or a link to one.
bool IsDirectory(const std::string& path);
// A regular file with the read-only attribute (POSIX: its owner write bit clear).
bool IsReadOnly(const std::string& path);
// The file opens for reading and writing (the caller has found it a regular file,
// not read-only).
bool OpensForReadWrite(const std::string& path);

// What stands under a name: the entry itself or, following a link, what it
// points to.
struct EntryStatus {
  enum class Kind { kMissing, kFile, kDirectory, kLink, kOther };
  Kind kind = Kind::kMissing;
  bool readOnly = false;  // a regular file with the read-only attribute
  // Identity: two names of one file have the same (POSIX: device and inode).
  unsigned long long volume = 0;
  unsigned long long index = 0;
};

// The status of `path`, a link itself unless `followLink`. No such entry (or a
// component on the way that is no folder) is kMissing; any other failure is
// `failure`, and out of memory is std::bad_alloc. False on a failure.
bool StatusOf(const std::string& path, bool followLink, EntryStatus& status, Failure& failure);

// The names in the directory ("" is the current one), "." and ".." left out, in the
// host's order. A directory that is not there lists none; any other failure,
// however far the listing got, is `failure` (out of memory: std::bad_alloc).
bool EntriesOf(const std::string& directory, std::vector<std::string>& names, Failure& failure);

// Why a file cannot be opened or made under `path` where that gave code 5, in
// words ("is a directory", "read-only", "is a link", ...); empty when none of
// these holds.
std::string WhyDenied(const std::string& path);

// 0, or the DOS code of the failure.
int Erase(const std::string& path);
// Why a rename to another file system or drive fails: code 5, but nothing is denied.
constexpr const char* kOtherFileSystem =
    "on another file system, which a rename cannot reach (run the program in the file's own "
    "folder)";
// Moves `from` onto `to` in one step, replacing a file there (not a read-only one,
// nor a directory: code 5). 0, or the DOS code of the failure; `reason` says why in
// words where the code alone would mislead (kOtherFileSystem).
int Rename(const std::string& from, const std::string& to, std::string& reason);

// The entries of the directory that holds `path` (names made, renamed, erased)
// on the disk itself; nothing is reported, the change being made already.
void SyncParentDirectory(const std::string& path);

// The folder drive `letter` (upper case) stands for when KROKIT_DRIVE_X names none:
// POSIX has C: only, which is $HOME; Windows has its real drives. Empty for none.
std::string DefaultDriveRoot(char letter);

// The DOS code of the host failure `error` (POSIX: errno; Windows: GetLastError)
// on `path`. Out of memory is no code: it throws std::bad_alloc (203).
int CodeOfFailure(int error, const std::string& path);

}  // namespace krokit::host
