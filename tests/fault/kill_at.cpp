// Preloaded into a program under test: counts the file-changing calls it makes
// (open, write, close, rename, unlink, ftruncate, fsync) and kills the process with
// SIGKILL at call number KROKIT_KILL_AT, so a test can stop a run at any point.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

long killAt() {
  static long at = [] {
    const char* value = std::getenv("KROKIT_KILL_AT");
    return value ? std::atol(value) : 0L;
  }();
  return at;
}

// Calls come from the writing thread too.
std::atomic<long> count{0};

void Step() {
  if (++count == killAt() && killAt() > 0) kill(getpid(), SIGKILL);
}

// With KROKIT_COUNT_FILE set, the number of calls of a whole run is written there.
__attribute__((destructor)) void ReportCount() {
  const char* path = std::getenv("KROKIT_COUNT_FILE");
  if (path == nullptr) return;
  if (FILE* out = std::fopen(path, "w")) {
    std::fprintf(out, "%ld\n", count.load());
    std::fclose(out);
  }
}

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & O_CREAT) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  Step();
  static auto real = Next<int (*)(const char*, int, ...)>("open");
  return real(path, flags, mode);
}

ssize_t write(int fd, const void* buffer, size_t count) {
  Step();
  static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
  return real(fd, buffer, count);
}

int close(int fd) {
  Step();
  static auto real = Next<int (*)(int)>("close");
  return real(fd);
}

int rename(const char* from, const char* to) {
  Step();
  static auto real = Next<int (*)(const char*, const char*)>("rename");
  return real(from, to);
}

int unlink(const char* path) {
  Step();
  static auto real = Next<int (*)(const char*)>("unlink");
  return real(path);
}

int ftruncate(int fd, off_t length) {
  Step();
  static auto real = Next<int (*)(int, off_t)>("ftruncate");
  return real(fd, length);
}

int fsync(int fd) {
  Step();
  static auto real = Next<int (*)(int)>("fsync");
  return real(fd);
}

}  // extern "C"
