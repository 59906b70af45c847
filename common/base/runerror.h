#pragma once
// The one way a run stops early: a RunError carries the exit status and the line
// that goes to stderr. File operations throw it; only main catches it.

#include <stdexcept>
#include <string>
#include <string_view>

namespace krokit {

// The exit status of a run that stops for a reason of its own (StopRun), not on a
// failed file operation.
constexpr int kRunStopped = 1;

// Run-time error codes, as the programs report them.
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kReadPastEnd = 100;
constexpr int kWriteFailed = 101;
constexpr int kNotANumber = 106;
constexpr int kOutOfMemory = 203;

class RunError : public std::runtime_error {
 public:
  RunError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// The program that reports, named first in every run-time error location. The
// program frame sets it; without it the location begins with the operation.
void SetReportingProgram(const char* name);

// The reason in words that a code gives when the failing call knows no better one:
// "no such file", "no such folder", "access denied", ...
std::string_view ReasonOfCode(int code);

// The run-time error line: "Runtime error CODE at PROGRAM: LOCATION.", without the
// program's name when none is set.
std::string RunTimeErrorLine(int code, std::string_view location);

// Throws "Runtime error CODE at PROGRAM: OPERATION "NAME" (HOST PATH): REASON." with
// CODE as exit status. NAME is the name as the user gave it or the program composed
// it; the host path it maps to is shown only where it differs. An empty reason is
// the code's own.
[[noreturn]] void Fail(int code, std::string_view operation, std::string_view name,
                       std::string_view hostPath = {}, std::string_view reason = {});

// Stops the run with exit status kRunStopped and the line "PROGRAM: FILE: WHAT." on
// stderr: what the run found in `file` (as the user gave it or the program composed
// it) that it does not go on with. Without the program's name the line begins with
// the file.
[[noreturn]] void StopRun(std::string_view file, std::string_view what);

}  // namespace krokit
