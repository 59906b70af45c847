#pragma once
// DOS file names on a POSIX file system: backslashes and drive letters, names that
// compare without regard to case, the read-only attribute as the owner write bit,
// and the DOS error codes. Names given here are the names the program composed;
// error reports quote them as such, never the host paths behind them.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/host/hostfile.h"

namespace krokit {

// The host path of a DOS name. Backslashes become "/"; a drive "X:" maps to the
// directory in KROKIT_DRIVE_X (else, on POSIX, C: is $HOME and any other drive is
// error 3; on Windows it is the real drive).
// A component missing in the exact spelling resolves to the entry matching it
// without regard to case (the first in sorted order); else it keeps its spelling.
std::string MapPath(std::string_view dosName);

// MapPath, or "" where the name's drive stands for no folder (a lookup that fails
// on the way is the run-time error still).
std::string MapPathOrEmpty(std::string_view dosName);

// The first argument cut back to its last "\" or "/", the separator included;
// empty (the current directory) without one.
std::string ArgumentDirectory(std::string_view firstArgument);

// True when `name` is not empty and names a file that can be opened with read
// and write access; a read-only file counts as missing. The open is a probe that
// never fails; a status that cannot be had stops the run (see below).
bool FileExists(std::string_view name);

// The queries below never take a failed call for "not there": a status or a
// listing that fails for another reason than a missing entry is the run-time
// error with its reason (out of memory: std::bad_alloc, code 203).

// True when an entry of that name is there at all: unlike FileExists, also a
// read-only file, a directory or a link that leads nowhere.
bool EntryExists(std::string_view name);

// True when the file exists and its owner write bit is clear (the DOS read-only
// attribute), whoever runs the program.
bool IsReadOnly(std::string_view name);

// A temporary file erased or renamed here is no longer the run's to erase at a stop.
void EraseFile(std::string_view name);

// Whatever stands under a temporary file's name goes, a link without what it points
// to: a fresh file is made there first (as every temporary file is), then erased.
void EraseTemporary(std::string_view name);

// Moves `from` to `to`, replacing a file of that name (not a read-only one).
void RenameFile(std::string_view from, std::string_view to);

// Names (as stored) of the regular, non-hidden files of `dosDirectory` ("" is the
// current directory) that match the DOS wildcard `pattern` without regard to case,
// sorted without regard to case, then bytewise. A directory that is not there
// lists none.
std::vector<std::string> ListFiles(std::string_view dosDirectory, std::string_view pattern);

// True when both names exist and are the same file (same device and inode).
bool SameFile(std::string_view a, std::string_view b);
// True when both names exist and lie on one file system, so that a rename from
// one to the other's place can be done.
bool SameVolume(std::string_view a, std::string_view b);

// Stops the run before a program creates or empties its own file `ownFile` (a
// temporary file of a fixed name) when that is the input itself, which would be
// lost: run-time error 5 on creating it, "it is the input itself".
void RefuseInputAs(std::string_view input, std::string_view ownFile);

// Opens `dosName`, or throws the run-time error with `operation` and the DOS name
// as its location. A file made with Access::kTemporary is the run's: every stop
// the program takes erases it, unless it is renamed, erased or kept before.
HostFile OpenFile(std::string_view dosName, Access access, std::string_view operation);

// Opens `dosName` into `file` where it can be: false where the open itself is
// refused (no such file or folder, access denied). A lookup on the way that
// fails, or any other failure, is the run-time error still.
bool TryOpenFile(std::string_view dosName, Access access, HostFile& file);

// A temporary file that a stop is to leave in place, on purpose (the message of
// the stop says so).
void KeepTemporary(std::string_view name);

// Refuses, before anything is written (code 5, the run-time error of `operation`
// on `name`), to put a new file in the place of `name` where anything but a
// regular file stands there (a link, a FIFO, a device, a folder), where that file
// is read-only, or where it is one of `inputs` under another name (a hard link).
// Nothing there is opened.
void CheckReplaceable(std::string_view name, const std::vector<std::string>& inputs = {},
                      std::string_view operation = "create");

// The temporary name a new file of `name` is written under until it takes the
// place of `name`: its last character made "_" ("results.re_").
std::string ReplacementNameFor(std::string_view name);

// True when the names are the same but for the case of their letters.
bool SameWithoutCase(std::string_view a, std::string_view b);

// The names of a listing, in its order, found as MapPath finds a name in a folder:
// the exact spelling, else the first that matches without regard to case. Built
// once, it answers each lookup without a walk over the names.
class NameIndex {
 public:
  NameIndex() = default;
  explicit NameIndex(const std::vector<std::string>& names);
  // The name as listed; empty when none matches.
  std::string Find(std::string_view wanted) const;

 private:
  std::unordered_set<std::string> exact_;
  std::unordered_map<std::string, std::string> byLowerCase_;  // the first of each
};

// True when the DOS wildcard `pattern` matches `name` without regard to case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace krokit
