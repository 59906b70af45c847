// krokit-measure: runs one command and writes its wall time and peak memory to a
// file, so that the programs and their floors are timed the same way (one fork and
// exec, the clock read around them here, not in the shell).
//
// usage: krokit-measure OUT_FILE TIMEOUT_SECONDS COMMAND [ARG...]
//
// OUT_FILE gets one line: seconds (wall) and the command's maximum resident set in
// KiB. The exit status is the command's, 128 + N if signal N ended it, and 124 if it
// ran past the timeout (then it is killed).

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

volatile sig_atomic_t child = 0;
volatile sig_atomic_t timedOut = 0;

void OnAlarm(int) {
  timedOut = 1;
  if (child > 0) kill(child, SIGKILL);
}

double Now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: krokit-measure OUT_FILE TIMEOUT_SECONDS COMMAND [ARG...]\n");
    return 2;
  }
  const unsigned timeout = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
  struct sigaction action {};
  action.sa_handler = OnAlarm;
  sigaction(SIGALRM, &action, nullptr);

  const double start = Now();
  pid_t pid = fork();
  if (pid < 0) {
    std::perror("krokit-measure: fork");
    return 1;
  }
  if (pid == 0) {
    execvp(argv[3], argv + 3);
    std::perror(argv[3]);
    _exit(127);
  }
  child = pid;
  if (timeout > 0) alarm(timeout);
  int status = 0;
  rusage usage {};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::perror("krokit-measure: wait");
      return 1;
    }
  }
  const double seconds = Now() - start;

  FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out, "%.6f %ld\n", seconds, usage.ru_maxrss);
  std::fclose(out);
  if (timedOut) return 124;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
