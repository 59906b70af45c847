#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "common/host/programhost.h"
#include "common/host/temporaryhost.h"

namespace krokit::host {

namespace {

// Ctrl-C, Ctrl-Break and closing the console end the run as before (the next
// handler, the system's, ends the process), the temporary files erased first.
// The files are open with FILE_SHARE_DELETE, so they go once the process ends.
BOOL WINAPI StopOnConsoleEvent(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT)
    EraseTemporaries();
  return FALSE;
}

}  // namespace

void EraseTemporaries() {
  for (int slot = 0; slot < kTemporarySlots; ++slot)
    if (const char* path = TemporaryAt(slot)) {
      DeleteFileA(path);
      ForgetTemporaryAt(slot);
    }
}

void PrepareProcess() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleCtrlHandler(StopOnConsoleEvent, TRUE);
}

const bool kSlashQuestionIsHelp = true;

}  // namespace krokit::host
