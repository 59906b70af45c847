#include <signal.h>
#include <unistd.h>

#include "common/host/programhost.h"
#include "common/host/temporaryhost.h"

namespace krokit::host {

namespace {

// The temporary files go, then the signal ends the process as it would have
// (status 128 + the signal), so a caller sees how the run ended.
extern "C" void StopOnSignal(int signal) {
  EraseTemporaries();
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  ::sigaction(signal, &standard, nullptr);
  ::raise(signal);
}

}  // namespace

void EraseTemporaries() {
  for (int slot = 0; slot < kTemporarySlots; ++slot)
    if (const char* path = TemporaryAt(slot)) {
      ::unlink(path);
      ForgetTemporaryAt(slot);
    }
}

void PrepareProcess() {
  ::signal(SIGXFSZ, SIG_IGN);
  struct sigaction stop {};
  stop.sa_handler = StopOnSignal;
  sigemptyset(&stop.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal ignored by whoever started the run (nohup) stays ignored.
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &stop, nullptr);
  }
}

const bool kSlashQuestionIsHelp = false;

}  // namespace krokit::host
