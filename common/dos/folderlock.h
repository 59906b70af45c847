#pragma once
// One run at a time in a folder. The programs that build temporary files of fixed
// names ("_Kro.pb_", "def.tmp", "tmp.tmp", "tmp2.tmp") would otherwise take each
// other's: the second run stops before it touches anything, since the first may
// sit at a prompt for as long as the user likes.

#include <string_view>

namespace krokit {

// Takes the lock of the folder `dosDirectory` ("" is the current directory) for the
// rest of the process; the system lets it go when the process ends, however it
// ends, and leaves no file behind. Another run holding it stops this one (StopRun,
// naming the folder, "." for the current one). A folder that cannot be opened or
// locked at all (mode 0333, a file system without locks) stops the run too, before
// anything is touched: the run-time error, code 5, with the reason. A folder that
// is not there is left to the file operations to report.
void LockFolder(std::string_view dosDirectory);

}  // namespace krokit
