#include "common/replace.h"

#include "common/dosfs.h"
#include "common/runerror.h"

namespace krokit {

void ReplaceFile(std::string_view newFile, std::string_view target) {
  if (IsReadOnly(target)) Fail(kAccessDenied, "erase", target, MapPath(target), "read-only");
  // The target name resolves to the entry that stands for it now, so the new
  // file takes that entry's stored spelling.
  RenameFile(newFile, target);
}

}  // namespace krokit
