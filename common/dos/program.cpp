#include "common/dos/program.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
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

// As GNU programs state them after the version.
constexpr const char* kLicence =
    "Copyright (C) " KROKIT_COPYRIGHT_YEAR " the krokit developers.\n"
    "License MIT: <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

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

bool IsHelp(const std::string& argument) {
  return argument == "--help" || argument == "-h" ||
         (argument == "/?" && host::kSlashQuestionIsHelp);
}

// The program's own options, then the common ones, as --help lists them.
std::string OptionsHelp(const ProgramInfo& info) {
  std::vector<ProgramOption> options = info.options;
  options.push_back({"-q, --quiet", "print no notes on stderr (errors are still reported)"});
  options.push_back({host::kSlashQuestionIsHelp ? "/?, -h, --help" : "-h, --help", "print this text"});
  options.push_back({"--version", "print the version and the licence"});
  options.push_back({"--", "end the options (a file name after it may begin with \"-\")"});
  std::size_t width = 0;
  for (const ProgramOption& option : options)
    width = std::max(width, std::strlen(option.name) + (option.value ? 1 + std::strlen(option.value) : 0));
  std::string help = "options:\n";
  for (const ProgramOption& option : options) {
    std::string name = option.name;
    if (option.value) name += std::string(" ") + option.value;
    name.resize(width, ' ');
    help += "  " + name + "  " + option.help + "\n";
  }
  return help;
}

// The operands the usage line names after the program's name; `required` counts
// those not in brackets. An option the line shows ("[--section NAME]") is none.
std::vector<std::string> OperandsOf(const ProgramInfo& info, std::size_t& required) {
  std::vector<std::string> words;
  std::string_view usage = info.usage;
  for (std::size_t at = usage.find(' '); at != std::string_view::npos;) {
    const std::size_t from = at + 1;
    at = usage.find(' ', from);
    const std::string_view word = usage.substr(from, at == std::string_view::npos ? at : at - from);
    if (!word.empty()) words.emplace_back(word);
  }
  std::vector<std::string> names;
  required = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string word = words[i];
    if (word.rfind("[-", 0) == 0) {
      while (i + 1 < words.size() && words[i].back() != ']') ++i;
      continue;
    }
    if (word.front() == '[') {
      word.erase(0, 1);
      if (!word.empty() && word.back() == ']') word.pop_back();
    } else {
      ++required;
    }
    names.push_back(word);
  }
  return names;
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
    if (!optionsEnded && IsHelp(argument)) {
      return Request::kHelp;
    } else if (optionsEnded || argument.empty() || argument[0] != '-') {
      operands.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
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

// What is wrong (when `what` says), then the usage, on stderr: status 2.
int UsageStop(const ProgramInfo& info, const std::string& what = {}) {
  FlushConsole();
  if (!what.empty()) WriteError(std::string(info.name) + ": " + what + "\n");
  WriteError(std::string("usage: ") + info.usage + "\nTry '" + info.name +
             " --help' for more information.\n");
  return 2;
}

// The usage stop for operands missing or left over, or 0 when they fit the usage.
int CheckOperands(const ProgramInfo& info, const std::vector<std::string>& operands) {
  std::size_t required = 0;
  const std::vector<std::string> names = OperandsOf(info, required);
  if (operands.size() < required) return UsageStop(info, "missing " + names[operands.size()] + " operand");
  if (operands.size() > names.size())
    return UsageStop(info, "extra operand \"" + operands[names.size()] + "\"");
  return 0;
}

// The run-time error line on stderr, after what stdout still holds.
void Report(const std::string& line) {
  FlushConsole();
  WriteError(line + "\n");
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
  WriteError(std::string(noteProgram) + ": note: " + std::string(text) + "\n");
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
  const Request request = ReadOptions(arguments, info, operands, bad);
  if (request == Request::kBadOption) return UsageStop(info, "unknown option \"" + bad + "\"");
  if (request == Request::kNoValue) return UsageStop(info, "option \"" + bad + "\" needs a value");
  if (request == Request::kRun) {
    if (const int stop = CheckOperands(info, operands)) return stop;
  }
  int status = 0;
  try {
    if (request == Request::kHelp) {
      Write(std::string("usage: ") + info.usage + "\n\n" + info.summary + "\n\n" + OptionsHelp(info));
    } else if (request == Request::kVersion) {
      Write(std::string(info.name) + " (krokit) " + KROKIT_VERSION + "\n" + kLicence);
    } else {
      status = body(operands);
    }
    CheckConsole();
  } catch (const RunError& error) {
    host::EraseTemporaries();
    Report(error.what());
    status = error.code();
  } catch (const std::bad_alloc&) {
    // Out of memory is a run-time error like any other, never an abort.
    host::EraseTemporaries();
    Report(RunTimeErrorLine(kOutOfMemory, ReasonOfCode(kOutOfMemory)));
    status = kOutOfMemory;
  }
  FlushConsole();
  return status;
}

}  // namespace krokit
