#include "common/replace.h"

#include <string>

#include "common/dosfs.h"
#include "common/dosfshost.h"
#include "common/runerror.h"

namespace krokit {

namespace {

// The last component of a DOS name: after its last separator, or after "X:".
std::string_view LastComponent(std::string_view dosName) {
  std::size_t cut = dosName.find_last_of("\\/");
  if (cut != std::string_view::npos) return dosName.substr(cut + 1);
  if (dosName.size() >= 2 && dosName[1] == ':') return dosName.substr(2);
  return dosName;
}

}  // namespace

void ReplaceFile(std::string_view newFile, std::string_view target) {
  if (IsReadOnly(target)) Fail(kAccessDenied, "erase", target, MapPath(target), "read-only");
  // Resolved before the rename: the entry the target name stands for now.
  std::string hostTarget = MapPath(target);
  RenameFile(newFile, target);

  std::size_t slash = hostTarget.find_last_of('/');
  std::string directory = slash == std::string::npos ? std::string() : hostTarget.substr(0, slash + 1);
  std::string stored = hostTarget.substr(directory.size());
  std::string_view given = LastComponent(target);
  if (given.empty() || given == stored) return;
  std::string respelled = directory + std::string(given);
  if (const int code = host::Rename(hostTarget, respelled)) Fail(code, "rename", target, respelled);
}

}  // namespace krokit
