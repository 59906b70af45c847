#pragma once
// Shared by the fuzz targets: every run works in one scratch directory in memory,
// with the programs' console output thrown away.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace krokit::fuzz {

// Makes and enters the scratch directory once per process.
inline void EnterScratch() {
  static bool entered = false;
  if (entered) return;
  entered = true;
  std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string pattern = base + "/krokit-fuzz-XXXXXX";
  std::string path = mkdtemp(pattern.data());
  if (chdir(path.c_str()) != 0) std::abort();
  setenv("HOME", path.c_str(), 1);
  int null = open("/dev/null", O_RDWR);
  dup2(null, STDOUT_FILENO);
  dup2(null, STDIN_FILENO);
  close(null);
}

inline void WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) std::abort();
  std::size_t done = 0;
  while (done < size) {
    ssize_t wrote = write(fd, data + done, size - done);
    if (wrote <= 0) std::abort();
    done += static_cast<std::size_t>(wrote);
  }
  close(fd);
}

// Splits the fuzz input into two parts at the first byte 0 (or keeps it whole).
inline std::size_t SplitAt(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i)
    if (data[i] == 0) return i;
  return size;
}

}  // namespace krokit::fuzz
