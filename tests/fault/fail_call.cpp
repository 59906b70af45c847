// Preloaded into a program under test: the KROKIT_FAIL_AT-th call (from 1) of the
// kind KROKIT_FAIL_CALL (opendir, readdir, stat, lstat, flock, rename, or
// open-folder: an open of a directory) fails with the errno KROKIT_FAIL_ERRNO; or,
// with KROKIT_FAIL_SIGNAL set instead, the process sends itself that signal just
// before the call, so a test can stop a run at a known point with a signal it may
// catch. With KROKIT_FAIL_COUNT_FILE set, the number of calls of the kind that the
// whole run made is written there.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long Number(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::atol(value) : 0L;
}

long count = 0;

__attribute__((destructor)) void ReportCount() {
  const char* path = std::getenv("KROKIT_FAIL_COUNT_FILE");
  if (path == nullptr) return;
  if (FILE* out = std::fopen(path, "w")) {
    std::fprintf(out, "%ld\n", count);
    std::fclose(out);
  }
}

// True when this call is the one to fail; the errno is set then.
bool Fails(const char* call) {
  static const char* kind = std::getenv("KROKIT_FAIL_CALL");
  if (kind == nullptr || std::strcmp(kind, call) != 0 || ++count != Number("KROKIT_FAIL_AT"))
    return false;
  if (const long signal = Number("KROKIT_FAIL_SIGNAL")) {
    kill(getpid(), static_cast<int>(signal));
    return false;
  }
  errno = static_cast<int>(Number("KROKIT_FAIL_ERRNO"));
  return true;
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
  static auto real = Next<int (*)(const char*, int, ...)>("open");
  if ((flags & O_DIRECTORY) && Fails("open-folder")) return -1;
  return real(path, flags, mode);
}

DIR* opendir(const char* path) {
  static auto real = Next<DIR* (*)(const char*)>("opendir");
  return Fails("opendir") ? nullptr : real(path);
}

dirent* readdir(DIR* dir) {
  static auto real = Next<dirent* (*)(DIR*)>("readdir");
  return Fails("readdir") ? nullptr : real(dir);
}

int stat(const char* path, struct stat* info) {
  static auto real = Next<int (*)(const char*, struct stat*)>("stat");
  return Fails("stat") ? -1 : real(path, info);
}

int lstat(const char* path, struct stat* info) {
  static auto real = Next<int (*)(const char*, struct stat*)>("lstat");
  return Fails("lstat") ? -1 : real(path, info);
}

int flock(int fd, int operation) {
  static auto real = Next<int (*)(int, int)>("flock");
  return Fails("flock") ? -1 : real(fd, operation);
}

int rename(const char* from, const char* to) {
  static auto real = Next<int (*)(const char*, const char*)>("rename");
  return Fails("rename") ? -1 : real(from, to);
}

}  // extern "C"
