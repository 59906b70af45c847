#pragma once
// A generated text file: lines end with CR LF, and the bytes written are counted
// so that a generator can stop at a size.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace krokit::bench {

class Output {
 public:
  // Creates (or empties) the file; throws std::runtime_error when it cannot.
  explicit Output(std::string path);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  Output(Output&& other) noexcept;
  Output& operator=(Output&&) = delete;

  void Line(std::string_view text);
  std::uint64_t Bytes() const { return bytes_; }
  const std::string& Path() const { return path_; }

  // Flushes and closes; throws std::runtime_error when a write failed.
  void Close();

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  std::uint64_t bytes_ = 0;
};

}  // namespace krokit::bench
