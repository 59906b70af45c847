#pragma once
// The frame every program's main runs in: --help and --version, the usage stop,
// the catch of the run-time error, and the exit status.

#include <functional>
#include <string>
#include <vector>

namespace krokit {

struct ProgramInfo {
  const char* name;
  const char* usage;    // "results", "impscore FILE.pbn", ...
  const char* summary;  // one paragraph for --help
  bool needsArgument;
};

using ProgramBody = std::function<int(const std::vector<std::string>& arguments)>;

// Runs `body` with the command-line arguments (without the program name) and
// gives the exit status: the body's, the run-time error's code, 2 for a missing
// argument, 0 after --help or --version.
int RunProgram(int argc, char** argv, const ProgramInfo& info, const ProgramBody& body);

}  // namespace krokit
