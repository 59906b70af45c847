#pragma once
// Files read and written as bytes: carriage returns, line feeds and Ctrl-Z are data,
// the end is the file size, and reading past it is a failure (code 100).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/dosfs.h"

namespace krokit {

// A set of byte values to stop at.
struct ByteSet {
  explicit ByteSet(std::string_view bytes) {
    for (char c : bytes) {
      if (marked[static_cast<unsigned char>(c)]) continue;
      marked[static_cast<unsigned char>(c)] = true;
      ++count;
    }
  }
  bool marked[256] = {};
  std::size_t count = 0;  // distinct values
};

// Index of the first byte of data[from, to) that is in `stop`, or `to`.
inline std::size_t FindAny(const char* data, std::size_t from, std::size_t to, const ByteSet& stop) {
  for (std::size_t i = from; i < to; ++i)
    if (stop.marked[static_cast<unsigned char>(data[i])]) return i;
  return to;
}

class ByteReader {
 public:
  ByteReader();
  ByteReader(const ByteReader&) = delete;
  ByteReader& operator=(const ByteReader&) = delete;
  ~ByteReader();

  // `access` is kRead or kReadWrite (a read-only file then fails with code 5).
  void Open(std::string_view name, Access access = Access::kRead);
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& name() const { return name_; }
  // The size the file had when it was opened.
  long long Size() const { return size_; }
  // Bytes taken from the start of the file.
  long long Position() const { return base_ + static_cast<long long>(pos_); }

  bool AtEnd() { return !Fill(); }
  // The next byte; past the end the run-time error, code 100.
  char ReadByte() {
    if (!Fill()) FailPastEnd();
    return buffer_[pos_++];
  }
  // The next byte into `c`; false at the end (nothing read).
  bool Next(char& c) {
    if (!Fill()) return false;
    c = buffer_[pos_++];
    return true;
  }
  // The bytes read ahead and not yet taken (empty only at the end), and taking
  // `count` of them: for copying runs of bytes at once.
  std::string_view Buffered() {
    if (!Fill()) return {};
    return std::string_view(buffer_.data() + pos_, length_ - pos_);
  }
  void Skip(std::size_t count) { pos_ += count; }
  // The next byte without taking it; false at the end.
  bool Peek(char& c) {
    if (!Fill()) return false;
    c = buffer_[pos_];
    return true;
  }
  // Back to the first byte.
  void Rewind();

 private:
  bool Fill() { return pos_ < length_ || Refill(); }
  bool Refill();
  [[noreturn]] void FailPastEnd() const;

  HostFile file_;
  std::string name_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t length_ = 0;
  long long base_ = 0;  // the file offset of buffer_[0]
  long long size_ = 0;
};

class ByteWriter {
 public:
  ByteWriter();
  ByteWriter(const ByteWriter&) = delete;
  ByteWriter& operator=(const ByteWriter&) = delete;
  // Flushes what was written (a run that stops keeps it) and closes.
  ~ByteWriter();

  // Creates the file empty, replacing one of that name (not a read-only one).
  void Create(std::string_view name);
  // Opens an existing file to write after its end; a Ctrl-Z as its last byte is
  // written over, so that what is appended stays inside the text.
  void Append(std::string_view name);
  void Write(std::string_view bytes);
  void Put(char c) {
    pending_.push_back(c);
    if (pending_.size() >= kFlushSize) Flush();
  }
  // Everything on disk and the file closed, or the run-time error (code 101).
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& name() const { return name_; }

 private:
  // Large writes let the page cache take the bytes in fewer, larger pieces.
  static constexpr std::size_t kFlushSize = 1 << 20;
  void Flush();

  HostFile file_;
  std::string name_;
  std::string pending_;
};

}  // namespace krokit
