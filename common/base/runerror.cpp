#include "common/base/runerror.h"

namespace krokit {

namespace {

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

void Fail(int code, std::string_view operation, std::string_view name, std::string_view hostPath,
          std::string_view reason) {
  std::string message = "Runtime error " + std::to_string(code) + " at ";
  if (reportingProgram != nullptr) {
    message += reportingProgram;
    message += ": ";
  }
  message.append(operation);
  message += " \"";
  message.append(name);
  message += '"';
  if (!hostPath.empty() && hostPath != name) {
    message += " (";
    message.append(hostPath);
    message += ')';
  }
  message += ": ";
  message.append(reason.empty() ? ReasonOfCode(code) : reason);
  message += '.';
  throw RunError(code, message);
}

}  // namespace krokit
