#pragma once
// The one way a run stops early: a RunError carries the exit status and the line
// that goes to stderr. File operations throw it; only main catches it.

#include <stdexcept>
#include <string>
#include <string_view>

namespace krokit {

// Run-time error codes, as the programs report them.
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kReadPastEnd = 100;
constexpr int kWriteFailed = 101;
constexpr int kNotANumber = 106;

class RunError : public std::runtime_error {
 public:
  RunError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// Throws "Runtime error CODE at OPERATION "NAME"." with CODE as exit status.
[[noreturn]] void Fail(int code, std::string_view operation, std::string_view name);

}  // namespace krokit
