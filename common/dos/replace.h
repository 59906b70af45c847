#pragma once
// Putting a rewritten file in the place of its original, so that the original name
// holds either the old text or the new one at every moment, never neither, also
// across a power cut.

#include <functional>
#include <string_view>

namespace krokit {

// Renames `newFile` over `target` in one step. A read-only target is refused with
// code 5 ("erase"), both files left as they are; a rename that cannot be done (for
// example across file systems) leaves them as they are too. The new file's data
// is on the disk before the rename, the folder's entry after it. `beforeRename`,
// when given, runs between the two, once nothing but the rename is left to fail.
// A target typed in other letters than stored keeps its stored spelling, as a
// rename onto a name that matches an entry without regard to case replaces that
// entry. Output that stdout lost stops it first (CheckConsole), the new file
// erased and the target left as it is.
void ReplaceFile(std::string_view newFile, std::string_view target,
                 const std::function<void()>& beforeRename = nullptr);

// The data of the file `name` on the disk now, or the run-time error (code 101).
void SyncFile(std::string_view name);
// The entries of the folder of `name` (an erase or rename there) on the disk now.
void SyncFolderOf(std::string_view name);

}  // namespace krokit
