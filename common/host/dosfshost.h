#pragma once
// What the DOS file layer needs from the host, on host paths: dosfs.cpp maps the
// names and keeps the rules every host shares; dosfs_posix.cpp and dosfs_win32.cpp
// ask the file system.

#include <string>
#include <vector>

namespace krokit::host {

// The entry itself is there (a link counts, whatever it points to).
bool Exists(const std::string& path);
// A regular file, or a link to one.
bool IsRegularFile(const std::string& path);
// A directory, or a link to one.
bool IsDirectory(const std::string& path);
// There, but neither a regular file nor a directory (a FIFO, a device, a socket).
bool IsSpecialFile(const std::string& path);
// A symbolic link, or a regular file of more than one name (a hard link).
bool IsLink(const std::string& path);
// A regular file with the read-only attribute (POSIX: its owner write bit clear).
bool IsReadOnly(const std::string& path);
// A regular file, not read-only, that opens for reading and writing.
bool OpensForReadWrite(const std::string& path);
// Both are there and are one file (POSIX: the same device and inode).
bool SameFile(const std::string& a, const std::string& b);
// The names in the directory ("" is the current one), "." and ".." left out, in the
// host's order; none when it cannot be read.
std::vector<std::string> EntriesOf(const std::string& directory);

// 0, or the DOS code of the failure.
int Erase(const std::string& path);
// Moves `from` onto `to` in one step, replacing a file there (not a read-only one,
// nor a directory: code 5). 0, or the DOS code of the failure.
int Rename(const std::string& from, const std::string& to);

// The entries of the directory that holds `path` (names made, renamed, erased)
// on the disk itself; nothing is reported, the change being made already.
void SyncParentDirectory(const std::string& path);

// The folder drive `letter` (upper case) stands for when KROKIT_DRIVE_X names none:
// POSIX has C: only, which is $HOME; Windows has its real drives. Empty for none.
std::string DefaultDriveRoot(char letter);

// The DOS code of the host failure `error` (POSIX: errno; Windows: GetLastError)
// on `path`.
int CodeOfFailure(int error, const std::string& path);

}  // namespace krokit::host
