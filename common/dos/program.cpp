#include "common/dos/program.h"

#include <cstdio>
#include <new>

#include "common/dos/console.h"
#include "common/host/programhost.h"
#include "common/host/temporaryhost.h"
#include "common/base/runerror.h"
#include "common/dos/version.h"

namespace krokit {

namespace {

// The running program's name for its notes, and whether they are silenced.
const char* noteProgram = "krokit";
bool quiet = false;
// The program's own options that were given, with their values.
struct GivenOption {
  std::string name;
  std::string value;
};
std::vector<GivenOption> givenOptions;

constexpr const char* kOptionsHelp =
    "  -q, --quiet  print no notes on stderr (errors are still reported)\n"
    "  -h, --help   print this text\n"
    "  --version    print the version\n"
    "  --           end the options (a file name after it may begin with \"-\")\n";

// The program's own option that `argument` names ("--section" or "--section=A"),
// or none.
const ProgramOption* OwnOption(const ProgramInfo& info, const std::string& argument) {
  for (const ProgramOption& option : info.options) {
    const std::string_view name = option.name;
    if (argument == name) return &option;
    if (option.value && argument.size() > name.size() && argument.compare(0, name.size(), name) == 0 &&
        argument[name.size()] == '=')
      return &option;
  }
  return nullptr;
}

// The program's own options, then the common ones, as --help lists them.
std::string OptionsHelp(const ProgramInfo& info) {
  constexpr std::size_t kNameWidth = 11;  // "-q, --quiet"
  std::string help = "options:\n";
  for (const ProgramOption& option : info.options) {
    std::string name = option.name;
    if (option.value) name += std::string(" ") + option.value;
    if (name.size() < kNameWidth) name.resize(kNameWidth, ' ');
    help += "  " + name + "  " + option.help + "\n";
  }
  return help + kOptionsHelp;
}

enum class Request { kRun, kHelp, kVersion, kBadOption, kNoValue };

// Sorts the arguments into options and operands. The first option that ends the
// run early (help, version, a typo, a value missing) decides; `bad` gets the option.
Request ReadOptions(const std::vector<std::string>& arguments, const ProgramInfo& info,
                    std::vector<std::string>& operands, std::string& bad) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const ProgramOption* own = optionsEnded ? nullptr : OwnOption(info, argument);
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
    } else if (own && !own->value) {
      givenOptions.push_back({argument, ""});
    } else if (own) {
      const std::size_t equals = argument.find('=');
      if (equals != std::string::npos) {
        givenOptions.push_back({own->name, argument.substr(equals + 1)});
      } else if (i + 1 < arguments.size()) {
        givenOptions.push_back({own->name, arguments[++i]});
      } else {
        bad = argument;
        return Request::kNoValue;
      }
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

bool OptionGiven(std::string_view name) {
  for (const GivenOption& given : givenOptions)
    if (given.name == name) return true;
  return false;
}

std::string OptionValue(std::string_view name) {
  std::string value;
  for (const GivenOption& given : givenOptions)
    if (given.name == name) value = given.value;
  return value;
}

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
  givenOptions.clear();
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> operands;
  std::string bad;
  switch (ReadOptions(arguments, info, operands, bad)) {
    case Request::kHelp:
      std::printf("usage: %s\n\n%s\n\n%s", info.usage, info.summary, OptionsHelp(info).c_str());
      return 0;
    case Request::kVersion:
      std::printf("%s (krokit) %s\n", info.name, KROKIT_VERSION);
      return 0;
    case Request::kBadOption:
      std::fprintf(stderr, "%s: unknown option \"%s\"\n", info.name, bad.c_str());
      return UsageStop(info);
    case Request::kNoValue:
      std::fprintf(stderr, "%s: option \"%s\" needs a value\n", info.name, bad.c_str());
      return UsageStop(info);
    case Request::kRun:
      break;
  }
  if (info.needsArgument && operands.empty()) return UsageStop(info);
  int status = 0;
  try {
    status = body(operands);
  } catch (const RunError& error) {
    host::EraseTemporaries();
    FlushConsole();
    std::fprintf(stderr, "%s\n", error.what());
    status = error.code();
  } catch (const std::bad_alloc&) {
    // Out of memory is a run-time error like any other, never an abort.
    host::EraseTemporaries();
    FlushConsole();
    std::fprintf(stderr, "%s\n", RunTimeErrorLine(kOutOfMemory, ReasonOfCode(kOutOfMemory)).c_str());
    status = kOutOfMemory;
  }
  FlushConsole();
  return status;
}

}  // namespace krokit
