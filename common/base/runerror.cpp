/*
 * Composes the line for a run that stops and throws it in a RunError with the exit status. Fail
 * builds a location from operation, name and reason and lets RunTimeErrorLine wrap it, while
 * StopRun puts its shorter line together itself. Both name the program only if SetReportingProgram
 * has run before the failure.
 */
#include "common/base/runerror.h"

namespace krokit {

namespace {

// Only the pointer is kept, so the characters must stay valid for as long as errors can be
// reported.
const char* reportingProgram = nullptr;

}  // namespace

void SetReportingProgram(const char* name) { reportingProgram = name; }

std::string_view ReasonOfCode(int code) {
  switch (code) {
    case kFileNotFound: return "no such file";
    case kPathNotFound: return "no such folder";
    case kAccessDenied: return "access denied";
    case kReadPastEnd: return "read past the end of the file";
    case kWriteFailed: return "cannot write (disk full?)";
    case kNotANumber: return "not a whole number";
    case kOutOfMemory: return "out of memory";
    default: return "failed";
  }
}

std::string RunTimeErrorLine(int code, std::string_view location) {
  std::string line = "Runtime error " + std::to_string(code) + " at ";
  if (reportingProgram != nullptr) {
    line += reportingProgram;
    line += ": ";
  }
  line.append(location);
  line += '.';
  return line;
}

void Fail(int code, std::string_view operation, std::string_view name, std::string_view hostPath,
          std::string_view reason) {
  std::string location(operation);
  location += " \"";
  location.append(name);
  location += '"';
  if (!hostPath.empty() && hostPath != name) {
    location += " (";
    location.append(hostPath);
    location += ')';
  }
  location += ": ";
  // A reason from the caller replaces the general wording, but the code stays the exit status.
  location.append(reason.empty() ? ReasonOfCode(code) : reason);
  throw RunError(code, RunTimeErrorLine(code, location));
}

void StopRun(std::string_view file, std::string_view what) {
  std::string line;
  if (reportingProgram != nullptr) {
    line += reportingProgram;
    line += ": ";
  }
  line.append(file);
  line += ": ";
  line.append(what);
  line += '.';
  throw RunError(kRunStopped, line);
}

}  // namespace krokit
