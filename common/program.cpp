#include "common/program.h"

#include <cstdio>
#include <new>

#include "common/console.h"
#include "common/programhost.h"
#include "common/runerror.h"
#include "version.h"

namespace krokit {

namespace {

// The running program's name for its notes, and whether they are silenced.
const char* noteProgram = "krokit";
bool quiet = false;

constexpr const char* kOptionsHelp =
    "options:\n"
    "  -q, --quiet  print no notes on stderr (errors are still reported)\n"
    "  -h, --help   print this text\n"
    "  --version    print the version\n"
    "  --           end the options (a file name after it may begin with \"-\")\n";

enum class Request { kRun, kHelp, kVersion, kBadOption };

// Sorts the arguments into options and operands. The first option that ends the
// run early (help, version, a typo) decides; `bad` gets the typo.
Request ReadOptions(const std::vector<std::string>& arguments, std::vector<std::string>& operands,
                    std::string& bad) {
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (optionsEnded || argument.empty() || argument[0] != '-') {
      operands.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      return Request::kHelp;
    } else if (argument == "--version") {
      return Request::kVersion;
    } else if (argument == "--quiet" || argument == "-q") {
      quiet = true;
    } else {
      bad = argument;
      return Request::kBadOption;
    }
  }
  return Request::kRun;
}

int UsageStop(const ProgramInfo& info) {
  std::fprintf(stderr, "usage: %s\nTry '%s --help' for more information.\n", info.usage,
               info.name);
  return 2;
}

}  // namespace

void Note(std::string_view text) {
  if (quiet) return;
  FlushConsole();  // on a terminal the note stands after the lines that led to it
  std::fprintf(stderr, "%s: note: %.*s\n", noteProgram, static_cast<int>(text.size()),
               text.data());
}

int RunProgram(int argc, char** argv, const ProgramInfo& info, const ProgramBody& body) {
  host::PrepareProcess();
  noteProgram = info.name;
  SetReportingProgram(info.name);
  quiet = false;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> operands;
  std::string bad;
  switch (ReadOptions(arguments, operands, bad)) {
    case Request::kHelp:
      std::printf("usage: %s\n\n%s\n\n%s", info.usage, info.summary, kOptionsHelp);
      return 0;
    case Request::kVersion:
      std::printf("%s (krokit) %s\n", info.name, KROKIT_VERSION);
      return 0;
    case Request::kBadOption:
      std::fprintf(stderr, "%s: unknown option \"%s\"\n", info.name, bad.c_str());
      return UsageStop(info);
    case Request::kRun:
      break;
  }
  if (info.needsArgument && operands.empty()) return UsageStop(info);
  int status = 0;
  try {
    status = body(operands);
  } catch (const RunError& error) {
    FlushConsole();
    std::fprintf(stderr, "%s\n", error.what());
    status = error.code();
  } catch (const std::bad_alloc&) {
    // Out of memory is a run-time error like any other, never an abort.
    FlushConsole();
    std::fprintf(stderr, "Runtime error %d at %s: %s.\n", kOutOfMemory, info.name,
                 std::string(ReasonOfCode(kOutOfMemory)).c_str());
    status = kOutOfMemory;
  }
  FlushConsole();
  return status;
}

}  // namespace krokit
