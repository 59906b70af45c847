#pragma once
// Files read and written as bytes: carriage returns, line feeds and Ctrl-Z are data,
// the end is the file size, and reading past it is a failure (code 100).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/dos/dosfs.h"

#ifndef KROKIT_READ_BUFFER
#define KROKIT_READ_BUFFER (1 << 17)
#endif

namespace krokit {

class ByteReader {
 public:
  ByteReader();
  ByteReader(ByteReader&&) noexcept = default;
  ByteReader& operator=(ByteReader&&) noexcept = default;
  ~ByteReader();

  // The fuzz build reads in small pieces (KROKIT_READ_BUFFER), so that its short
  // inputs cross buffer ends too.
  static constexpr std::size_t kBufferSize = KROKIT_READ_BUFFER;

  // `access` is kRead or kReadWrite (a read-only file then fails with code 5);
  // `bufferSize` bytes are read at a time.
  void Open(std::string_view name, Access access = Access::kRead,
            std::size_t bufferSize = kBufferSize);
  // Open where the file can be opened; false where its open is refused (not there,
  // access denied). Any other failure is the run-time error still.
  bool TryOpen(std::string_view name, Access access = Access::kRead,
               std::size_t bufferSize = kBufferSize);
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& name() const { return name_; }
  // The size the file had when it was opened.
  long long Size() const { return size_; }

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
  // The next `count` bytes in one piece, not taken; fewer at the end of the file
  // or where they would not fit in the buffer.
  std::string_view Ahead(std::size_t count);
  void Skip(std::size_t count) { pos_ += count; }
  // The next byte without taking it; false at the end.
  bool Peek(char& c) {
    if (!Fill()) return false;
    c = buffer_[pos_];
    return true;
  }

  // The offset of the next byte from the start of the file, and going there.
  long long Offset() const { return base_ + static_cast<long long>(pos_); }
  void Seek(long long offset);
  // Back to the first byte, read again from the file.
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
  long long base_ = 0;  // the file offset of buffer_[0]; the host file stands at base_ + length_
  long long size_ = 0;
};

class ByteWriter {
 public:
  ByteWriter();
  ByteWriter(const ByteWriter&) = delete;
  ByteWriter& operator=(const ByteWriter&) = delete;
  // Flushes what was written (a run that stops keeps it) and closes; an append
  // is cut back instead (see Append).
  ~ByteWriter();

  // Creates the file empty, replacing one of that name (not a read-only one).
  void Create(std::string_view name);
  // Creates a temporary file of the run's own, never through a link (Access::kTemporary).
  void CreateTemporary(std::string_view name);
  // Writes a new file of `name` that takes the place of the old one only at
  // Commit: a run that stops first leaves the old one whole. `name` is checked
  // first (CheckReplaceable with `inputs`); the text goes to a temporary file of
  // the run (ReplacementNameFor), which must not be one of `inputs` (code 5).
  void CreateReplacement(std::string_view name, const std::vector<std::string>& inputs = {});
  // Closes the file and, after CreateReplacement, renames it over its name; output
  // that stdout lost stops the run first (CheckConsole), the old file left whole.
  void Commit();
  // Creates the file only where nothing at all stands under its name (else code 5).
  void CreateNew(std::string_view name);
  // Opens an existing file to write after its end; a Ctrl-Z as its last byte is
  // written over, so that what is appended stays inside the text. The append is
  // one piece: a failed write, or a writer gone without Close, cuts the file back
  // to what it held before (its Ctrl-Z included).
  void Append(std::string_view name);
  void Write(std::string_view bytes);
  // What was written so far goes to the file now, in one write: it is kept
  // however the process ends, and an appending writer's piece stays whole.
  void WriteThrough() { Flush(); }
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
  static constexpr std::size_t kFlushSize = 1 << 18;
  void Flush();
  void CutBack();

  HostFile file_;
  std::string name_;
  std::string pending_;
  std::string replaced_;  // the name the file takes at Commit
  long long appendStart_ = -1;  // where an unfinished append began, else -1
  bool ctrlZTaken_ = false;     // the append wrote over a closing Ctrl-Z
};

}  // namespace krokit
