#pragma once
// Shared by the fuzz targets: every run works in one scratch directory in memory,
// with the programs' console output thrown away.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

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

inline void WriteInput(const std::string& name, std::string_view text) {
  WriteInput(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// An input file held open for the whole process and rewritten in place at each
// run: the name stays, and the file's pages are reused rather than freed and
// taken again as an open that truncates would. Open it before a NoFileLeftOpen.
class KeptInput {
 public:
  explicit KeptInput(const char* name) : name_(name) {}
  KeptInput(const KeptInput&) = delete;
  KeptInput& operator=(const KeptInput&) = delete;
  void Write(std::string_view text) {
    if (fd_ < 0) fd_ = open(name_, O_WRONLY | O_CREAT, 0644);
    if (fd_ < 0) std::abort();
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t wrote = pwrite(fd_, text.data() + done, text.size() - done,
                                   static_cast<off_t>(done));
      if (wrote <= 0) std::abort();
      done += static_cast<std::size_t>(wrote);
    }
    if (ftruncate(fd_, static_cast<off_t>(text.size())) != 0) std::abort();
  }
  void Write(const std::uint8_t* data, std::size_t size) {
    Write(std::string_view(reinterpret_cast<const char*>(data), size));
  }
  // No file under the name; the next Write makes it again.
  void Remove() {
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
    unlink(name_);
  }

 private:
  const char* name_;
  int fd_ = -1;
};

// The whole file, or empty when it cannot be read.
inline std::string ReadWhole(const std::string& name) {
  std::string text;
  int fd = open(name.c_str(), O_RDONLY);
  if (fd < 0) return text;
  char block[4096];
  ssize_t got;
  while ((got = read(fd, block, sizeof block)) > 0) text.append(block, static_cast<std::size_t>(got));
  close(fd);
  return text;
}

// The parts of the fuzz input cut at every byte 0, at most `count` of them (the
// last takes the rest, zeros included); missing parts are empty.
inline std::vector<std::string_view> Parts(const std::uint8_t* data, std::size_t size,
                                           std::size_t count) {
  std::vector<std::string_view> parts;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (parts.size() + 1 < count) {
    std::size_t zero = rest.find('\0');
    if (zero == std::string_view::npos) break;
    parts.push_back(rest.substr(0, zero));
    rest.remove_prefix(zero + 1);
  }
  parts.push_back(rest);
  while (parts.size() < count) parts.emplace_back();
  return parts;
}

// The lowest descriptor free: it rises when a run leaves a file open. Two calls,
// where listing /proc/self/fd would cost more than most runs.
inline int LowestFreeDescriptor() {
  const int fd = dup(STDIN_FILENO);
  if (fd < 0) std::abort();
  close(fd);
  return fd;
}

// A run closes every file it opens, however it ends: one that is left open is
// a leak, found here at once rather than when the process runs out of them.
class NoFileLeftOpen {
 public:
  NoFileLeftOpen() : before_(LowestFreeDescriptor()) {}
  ~NoFileLeftOpen() {
    if (LowestFreeDescriptor() != before_) std::abort();
  }
  NoFileLeftOpen(const NoFileLeftOpen&) = delete;
  NoFileLeftOpen& operator=(const NoFileLeftOpen&) = delete;

 private:
  int before_;
};

// Which of `count` shares the input falls in, the same one every time it is
// run: a target that takes a slower way on one share of its inputs asks this.
inline std::size_t ShareOf(const std::uint8_t* data, std::size_t size, std::size_t count) {
  std::size_t sum = size;
  for (std::size_t k = 0; k < size; k += 61) sum = sum * 31 + data[k];
  return sum % count;
}

// Where a target also runs an oracle (a described algorithm, quadratic): on
// inputs up to this size only, so that the runs stay fast.
constexpr std::size_t kOracleSize = 256;

}  // namespace krokit::fuzz
