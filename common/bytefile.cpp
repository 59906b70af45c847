/*
 * Reads and writes files in large blocks over POSIX descriptors, turning failed reads and writes
 * into run-time errors. The reader serves bytes from buffer_, where base_ is the file offset of
 * the block and pos_ and length_ bound what is not yet taken. The writer gathers bytes in pending_
 * until kFlushSize is reached or the file is closed. Callers need Close to learn of a late write
 * error, because the destructor swallows it.
 */
#include "common/bytefile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/runerror.h"

namespace krokit {

namespace {

constexpr std::size_t kBufferSize = 1 << 17;
constexpr char kCtrlZ = 26;

}  // namespace

ByteReader::ByteReader() = default;

ByteReader::~ByteReader() {
  if (fd_ >= 0) ::close(fd_);
}

void ByteReader::Open(std::string_view name, Access access) {
  Close();
  fd_ = OpenFile(name, access, "open");
  name_ = std::string(name);
  struct stat status;
  const bool regular = ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
  size_ = regular ? static_cast<long long>(status.st_size) : 0;
  buffer_.resize(kBufferSize);
  pos_ = length_ = 0;
  base_ = 0;
}

void ByteReader::OpenAt(std::string_view name, long long offset) {
  Open(name, Access::kRead);
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) Fail(kReadPastEnd, "read", name_);
  // Open left base_ at 0; with the offset here, Position still counts from the start of the file.
  base_ = offset;
}

void ByteReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pos_ = length_ = 0;
}

bool ByteReader::Refill() {
  if (fd_ < 0) return false;
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.data(), buffer_.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) Fail(kReadPastEnd, "read", name_);
  // length_ is still the old block's here, so base_ moves past it: after a full first block the
  // second starts at 131072. At the end length_ becomes 0, and further calls leave base_ where it
  // is.
  base_ += static_cast<long long>(length_);
  pos_ = 0;
  length_ = static_cast<std::size_t>(got);
  return length_ > 0;
}

void ByteReader::FailPastEnd() const { Fail(kReadPastEnd, "read", name_); }

void ByteReader::Rewind() {
  if (fd_ >= 0 && ::lseek(fd_, 0, SEEK_SET) < 0) Fail(kReadPastEnd, "reopen", name_);
  pos_ = length_ = 0;
  base_ = 0;
}

ByteWriter::ByteWriter() = default;

ByteWriter::~ByteWriter() {
  if (fd_ < 0) return;
  // An exception leaving a destructor would end the program, so a failed last write is dropped.
  try {
    Flush();
  } catch (const RunError&) {
  }
  ::close(fd_);
}

void ByteWriter::Create(std::string_view name) {
  // Pending bytes belong to the previous file and must reach it before fd_ and name_ change.
  Close();
  fd_ = OpenFile(name, Access::kCreate, "create");
  name_ = std::string(name);
}

void ByteWriter::Append(std::string_view name) {
  Close();
  fd_ = OpenFile(name, Access::kAppend, "append");
  name_ = std::string(name);
  off_t end = ::lseek(fd_, 0, SEEK_END);
  char last = 0;
  if (end > 0 && ::pread(fd_, &last, 1, end - 1) == 1 && last == kCtrlZ) {
    if (::ftruncate(fd_, end - 1) != 0) Fail(kWriteFailed, "append", name_);
    ::lseek(fd_, 0, SEEK_END);
  }
}

void ByteWriter::Write(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= kFlushSize) Flush();
}

// Writes what is pending; on a failure what was not written stays pending.
void ByteWriter::Flush() {
  std::size_t done = 0;
  while (done < pending_.size()) {
    ssize_t wrote = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      // Drops the part already written, so that a later Flush, the destructor's included, does not
      // write it twice.
      pending_.erase(0, done);
      Fail(kWriteFailed, "write", name_);
    }
    done += static_cast<std::size_t>(wrote);
  }
  pending_.clear();
}

void ByteWriter::Close() {
  if (fd_ < 0) return;
  Flush();
  int fd = fd_;
  // Cleared before the result is checked, so that a failed close is not repeated on a descriptor
  // number that may since be in use elsewhere.
  fd_ = -1;
  if (::close(fd) != 0) Fail(kWriteFailed, "close", name_);
}

}  // namespace krokit
