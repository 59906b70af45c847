#include <csignal>

#include "common/host/programhost.h"

namespace krokit::host {

void PrepareProcess() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace krokit::host
