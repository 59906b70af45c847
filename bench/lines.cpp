// krokit-lines: the floor the programs are measured against. One thread reads the
// files named in blocks, as cat does, and counts their LF bytes with memchr; every
// program reads at least these bytes and looks at each of them at least once.
//
// usage: krokit-lines FILE...    (prints the number of LF bytes)

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The block cat reads with on Linux.
constexpr std::size_t kBlock = 128 * 1024;

// The LF bytes of one file, or -1 when it cannot be read.
long long CountLines(const char* name, std::vector<char>& block) {
  int fd = open(name, O_RDONLY);
  if (fd < 0) return -1;
  long long lines = 0;
  for (;;) {
    ssize_t got = read(fd, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      close(fd);
      return got < 0 ? -1 : lines;
    }
    const char* at = block.data();
    const char* end = at + got;
    while (const void* lf = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
      ++lines;
      at = static_cast<const char*>(lf) + 1;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char> block(kBlock);
  long long total = 0;
  for (int i = 1; i < argc; ++i) {
    long long lines = CountLines(argv[i], block);
    if (lines < 0) {
      std::fprintf(stderr, "krokit-lines: %s: %s\n", argv[i], std::strerror(errno));
      return 1;
    }
    total += lines;
  }
  std::printf("%lld\n", total);
  return 0;
}
