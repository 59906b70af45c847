#include "common/program.h"

#include <cstdio>

#include "common/console.h"
#include "common/programhost.h"
#include "common/runerror.h"
#include "version.h"

namespace krokit {

int RunProgram(int argc, char** argv, const ProgramInfo& info, const ProgramBody& body) {
  host::PrepareProcess();
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (!arguments.empty() && arguments[0] == "--help") {
    std::printf("usage: %s\n\n%s\n", info.usage, info.summary);
    return 0;
  }
  if (!arguments.empty() && arguments[0] == "--version") {
    std::printf("%s (krokit) %s\n", info.name, KROKIT_VERSION);
    return 0;
  }
  if (info.needsArgument && arguments.empty()) {
    std::fprintf(stderr, "usage: %s\nTry '%s --help' for more information.\n", info.usage,
                 info.name);
    return 2;
  }
  int status = 0;
  try {
    status = body(arguments);
  } catch (const RunError& error) {
    FlushConsole();
    std::fprintf(stderr, "%s\n", error.what());
    status = error.code();
  }
  FlushConsole();
  return status;
}

}  // namespace krokit
