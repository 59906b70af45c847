#pragma once
// Putting a rewritten file in the place of its original, so that the original name
// holds either the old text or the new one at every moment, never neither.

#include <string_view>

namespace krokit {

// Renames `newFile` over `target` in one step. A read-only target is refused with
// code 5 ("erase"), both files left as they are; a rename that cannot be done (for
// example across file systems) leaves them as they are too. A target typed in
// other letters than stored keeps its stored spelling, as a rename onto a name
// that matches an entry without regard to case replaces that entry.
void ReplaceFile(std::string_view newFile, std::string_view target);

}  // namespace krokit
