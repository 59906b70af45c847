#pragma once
// The frame every program's main runs in: the options, the usage stop, the catch
// of the run-time error, the exit status, and the notes a run leaves on stderr.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace krokit {

// An option that one program takes beside the common ones: a flag, given or not,
// or one that takes the next argument (or what follows "=") as its value.
struct ProgramOption {
  const char* name;              // "--html"
  const char* help;              // what it does, for --help
  const char* value = nullptr;   // the value's name for --help ("NAME"); none for a flag
};

struct ProgramInfo {
  const char* name;
  // "results", "impscore FILE.pbn", "clublisting [--section NAME] CLUB.pbn
  // [LISTING.txt]": after the name, the operands the program takes, an optional one
  // in brackets (an option shown in brackets is none).
  const char* usage;
  const char* summary;  // one paragraph for --help
  std::vector<ProgramOption> options = {};  // the program's own options
};

using ProgramBody = std::function<int(const std::vector<std::string>& arguments)>;

// Runs `body` with the operands (the arguments that are no options) and gives the
// exit status: the body's, the run-time error's code, 0 after --help or --version,
// 2 for a missing or an extra operand or an unknown option. Options are --help
// (-h, and /? on Windows), --version, --quiet (-q) and the program's own; "--"
// ends them, so a file named "-x.pbn" can still be given. Any other argument
// beginning with "-" is taken for a typo. A usage stop says what is wrong and
// shows the usage on stderr before any file is opened or created. Whatever
// stdout lost (a full disk) makes the run end with the run-time error 101.
// A run that stops with the run-time error, or by a signal, leaves none of its
// temporary files behind but those it keeps on purpose (KeepTemporary).
int RunProgram(int argc, char** argv, const ProgramInfo& info, const ProgramBody& body);

// Whether the program's own option `name` (one of ProgramInfo::options) was given.
bool OptionGiven(std::string_view name);

// The value of the program's own option `name` as last given; empty when it was
// not given (OptionGiven tells an empty value from none).
std::string OptionValue(std::string_view name);

// "program: note: TEXT" on stderr, one line, unless the run is quiet. A note tells
// the user of something the run did silently; it never changes a file or stdout.
void Note(std::string_view text);

}  // namespace krokit
