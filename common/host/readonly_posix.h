#pragma once
// The DOS read-only attribute on POSIX, for the POSIX twins that hold an entry's
// status already.

#include <sys/stat.h>

namespace krokit::host {

// A regular file whose owner write bit is clear: read-only whoever runs the
// program (root too, whom the kernel would let write).
inline bool IsReadOnlyMode(const struct stat& info) {
  return S_ISREG(info.st_mode) && !(info.st_mode & S_IWUSR);
}

}  // namespace krokit::host
