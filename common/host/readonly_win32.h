#pragma once
// The DOS read-only attribute on Windows, for the Windows twins that hold an
// entry's attributes already. Checked by the kit, not left to the call: Wine run
// as root lets an erasure, a rename onto the file or a write through it.

#include <windows.h>

namespace krokit::host {

// A file, not a directory, with the read-only attribute.
inline bool IsReadOnlyAttribute(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         (attributes & FILE_ATTRIBUTE_READONLY);
}

}  // namespace krokit::host
