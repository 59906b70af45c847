#include "common/dos/program.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "common/dos/console.h"
#include "common/host/programhost.h"
#include "common/base/runerror.h"
#include "common/dos/version.h"

namespace krokit {

namespace {

// The running program's name for its notes, and whether they are silenced.
const char* noteProgram = "krokit";
bool quiet = false;
// The program's own options that were given.
std::vector<std::string> givenOptions;

// As GNU programs state them after the version.
constexpr const char* kLicence =
    "Copyright (C) " KROKIT_COPYRIGHT_YEAR " the krokit developers.\n"
    "License MIT: <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

bool IsOwnOption(const ProgramInfo& info, const std::string& argument) {
  for (const ProgramOption& option : info.options)
    if (argument == option.name) return true;
  return false;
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
  for (const ProgramOption& option : options) width = std::max(width, std::strlen(option.name));
  std::string help = "options:\n";
  for (const ProgramOption& option : options) {
    std::string name = option.name;
    name.resize(width, ' ');
    help += "  " + name + "  " + option.help + "\n";
  }
  return help;
}

// The operands the usage line names after the program's name; `required` counts
// those not in brackets.
std::vector<std::string> OperandsOf(const ProgramInfo& info, std::size_t& required) {
  std::vector<std::string> names;
  required = 0;
  std::string_view usage = info.usage;
  std::size_t at = usage.find(' ');
  while (at != std::string_view::npos) {
    const std::size_t from = at + 1;
    at = usage.find(' ', from);
    std::string_view word = usage.substr(from, at == std::string_view::npos ? at : at - from);
    if (word.empty()) continue;
    if (word.front() == '[') {
      word.remove_prefix(1);
      if (!word.empty() && word.back() == ']') word.remove_suffix(1);
    } else {
      ++required;
    }
    names.emplace_back(word);
  }
  return names;
}

enum class Request { kRun, kHelp, kVersion, kBadOption };

// Sorts the arguments into options and operands. The first option that ends the
// run early (help, version, a typo) decides; `bad` gets the typo.
Request ReadOptions(const std::vector<std::string>& arguments, const ProgramInfo& info,
                    std::vector<std::string>& operands, std::string& bad) {
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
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
    } else if (IsOwnOption(info, argument)) {
      givenOptions.push_back(argument);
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
  for (const std::string& given : givenOptions)
    if (given == name) return true;
  return false;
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
    Report(error.what());
    status = error.code();
  } catch (const std::bad_alloc&) {
    // Out of memory is a run-time error like any other, never an abort.
    Report("Runtime error " + std::to_string(kOutOfMemory) + " at " + info.name + ": " +
           std::string(ReasonOfCode(kOutOfMemory)) + ".");
    status = kOutOfMemory;
  }
  FlushConsole();
  return status;
}

}  // namespace krokit
