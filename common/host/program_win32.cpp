#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "common/host/programhost.h"

namespace krokit::host {

void PrepareProcess() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace krokit::host
