#include "common/dos/replace.h"

#include "common/dos/console.h"
#include "common/dos/dosfs.h"
#include "common/host/dosfshost.h"
#include "common/base/runerror.h"

namespace krokit {

void ReplaceFile(std::string_view newFile, std::string_view target,
                 const std::function<void()>& beforeRename) {
  // What the run told the user so far must have reached them: else the old text
  // stays, and the new one goes, to be made again by a rerun.
  try {
    CheckConsole();
  } catch (const RunError&) {
    host::Erase(MapPath(newFile));
    throw;
  }
  if (IsReadOnly(target)) Fail(kAccessDenied, "erase", target, MapPath(target), "read-only");
  SyncFile(newFile);
  if (beforeRename) beforeRename();
  // The target name resolves to the entry that stands for it now, so the new
  // file takes that entry's stored spelling. Its folder is found before: once the
  // rename is done, nothing may fail and report the finished job as a failure.
  const std::string hostTarget = MapPath(target);
  RenameFile(newFile, target);
  host::SyncParentDirectory(hostTarget);
}

void SyncFile(std::string_view name) {
  HostFile written = OpenFile(name, Access::kRead, "flush");
  if (!written.Sync()) Fail(kWriteFailed, "flush", name, MapPath(name));
}

void SyncFolderOf(std::string_view name) { host::SyncParentDirectory(MapPath(name)); }

}  // namespace krokit
