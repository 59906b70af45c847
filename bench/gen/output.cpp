/*
 * Writes through a C stream opened in binary mode, so the CR LF put after each text reaches the
 * file unchanged. A failed write stays marked in the stream until Close turns it into an
 * exception.
 */
#include "output.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace krokit::bench {

Output::Output(std::string path) : path_(std::move(path)) {
  file_ = std::fopen(path_.c_str(), "wb");
  if (file_ == nullptr) {
    throw std::runtime_error("cannot create " + path_ + ": " + std::strerror(errno));
  }
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
}

Output::Output(Output&& other) noexcept
    : path_(std::move(other.path_)), file_(std::exchange(other.file_, nullptr)), bytes_(other.bytes_) {}

Output::~Output() {
  if (file_ != nullptr) std::fclose(file_);
}

void Output::Line(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), file_);
  std::fwrite("\r\n", 1, 2, file_);
  bytes_ += text.size() + 2;
}

void Output::Close() {
  bool failed = std::ferror(file_) != 0;
  // fclose stands left of || so that it runs even after an earlier write error.
  failed = std::fclose(file_) != 0 || failed;
  file_ = nullptr;
  if (failed) throw std::runtime_error("cannot write " + path_);
}

}  // namespace krokit::bench
