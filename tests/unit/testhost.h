#pragma once
// Host calls of the unit tests that the C++ library lacks, and what a test that is
// POSIX-only by design says as it skips on Windows.

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#endif

namespace krokit::testing {

#ifdef _WIN32
constexpr bool kPosixHost = false;
constexpr const char* kNullDevice = "NUL";
// open() reads and writes text by default there.
constexpr int kBinaryOpen = O_BINARY;
inline void SetEnv(const char* name, const char* value) { _putenv_s(name, value); }
// An empty value removes the variable from the environment.
inline void UnsetEnv(const char* name) { _putenv_s(name, ""); }
inline std::string QuotedForShell(const std::string& word) { return "\"" + word + "\""; }
inline std::string ProgramCommand(const std::string& path) { return QuotedForShell(path + ".exe"); }
inline std::string ChangeDirectoryCommand(const std::string& directory) {
  return "cd /d " + QuotedForShell(directory);
}
// A second name of a file: a hard link, which needs no privilege there.
inline bool LinkTo(const std::string& target, const std::string& name) {
  std::error_code error;
  std::filesystem::create_hard_link(target, name, error);
  return !error;
}
// cmd /c drops the first and the last quote of a line that begins with one. Under
// Wine on a loaded machine cmd now and then fails to start (-1); it is tried again.
inline int RunShell(const std::string& command) {
  int status = -1;
  for (int attempt = 0; attempt < 3 && status == -1; ++attempt)
    status = std::system(("\"" + command + "\"").c_str());
  return status;
}
// tests/windows/wine.sh, which runs the tests under Wine, says so.
inline bool RunsUnderWine() { return std::getenv("KROKIT_UNDER_WINE") != nullptr; }
// No FIFO there: the tests that need one skip.
inline bool MakeFifo(const char*) { return false; }
// No file size limit there: the tests that need one skip.
struct FileSizeLimit {
  explicit FileSizeLimit(long long) {}
};
#else
constexpr bool kPosixHost = true;
constexpr const char* kNullDevice = "/dev/null";
constexpr int kBinaryOpen = 0;
inline void SetEnv(const char* name, const char* value) { setenv(name, value, 1); }
inline void UnsetEnv(const char* name) { unsetenv(name); }
inline std::string QuotedForShell(const std::string& word) { return "'" + word + "'"; }
// A run that hangs is ended after a minute.
inline std::string ProgramCommand(const std::string& path) {
  return "timeout 60 " + QuotedForShell(path);
}
inline std::string ChangeDirectoryCommand(const std::string& directory) {
  return "cd " + QuotedForShell(directory);
}
// A second name of a file: a symbolic link.
inline bool LinkTo(const std::string& target, const std::string& name) {
  std::error_code error;
  std::filesystem::create_symlink(target, name, error);
  return !error;
}
// The exit status of the command; -1 for a run that did not end by itself.
inline int RunShell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
inline bool RunsUnderWine() { return false; }
inline bool MakeFifo(const char* name) { return ::mkfifo(name, 0644) == 0; }
// While it lives, no file of the process grows past `bytes`: a write beyond
// fails as on a full disk (SIGXFSZ ignored, as the programs ignore it).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    signal_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    ::signal(SIGXFSZ, signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  void (*signal_)(int) = SIG_DFL;
};
#endif

inline std::string PosixOnly(const char* what) {
  return std::string("POSIX only by design (") + what + "): skipped on Windows";
}

constexpr const char* kWineKeepsSpelling =
    "Wine keeps the stored spelling when a rename replaces a file whose name differs only "
    "in case, and makes a rename that changes only the case a no-op";

}  // namespace krokit::testing
