#include "common/bytefile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "common/runerror.h"

namespace krokit {

namespace {

constexpr std::size_t kBufferSize = 1 << 16;
constexpr char kCtrlZ = 26;

}  // namespace

ByteReader::~ByteReader() {
  if (fd_ >= 0) ::close(fd_);
}

void ByteReader::Open(std::string_view name, Access access) {
  Close();
  fd_ = OpenFile(name, access, "open");
  name_ = std::string(name);
  buffer_.resize(kBufferSize);
  pos_ = length_ = 0;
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
  pos_ = 0;
  length_ = static_cast<std::size_t>(got);
  return length_ > 0;
}

void ByteReader::FailPastEnd() const { Fail(kReadPastEnd, "read", name_); }

bool ByteReader::ReadUntilSlow(const ByteSet& stop, char& found) {
  while (Fill()) {
    const char* data = buffer_.data();
    std::size_t at = FindAny(data, pos_, length_, stop);
    if (at < length_) {
      pos_ = at + 1;
      found = data[at];
      return true;
    }
    found = data[length_ - 1];
    pos_ = length_;
  }
  return false;
}

void ByteReader::Rewind() {
  if (fd_ >= 0 && ::lseek(fd_, 0, SEEK_SET) < 0) Fail(kReadPastEnd, "reopen", name_);
  pos_ = length_ = 0;
}

// Writes the chunks handed to it on a thread of its own, one at a time, so that
// the caller fills the next chunk meanwhile. After a failed write it writes no
// more; the caller learns of it at its next call.
class BackgroundWriter {
 public:
  explicit BackgroundWriter(int fd) : fd_(fd), thread_([this] { Run(); }) {}
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;
  ~BackgroundWriter() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

  // Waits for the chunk before, then takes `chunk` and leaves the room of the
  // written one in its place. False, taking nothing, when a write has failed.
  bool Hand(std::string& chunk) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    if (failed_) return false;
    chunk_.swap(chunk);
    chunk.clear();
    busy_ = true;
    lock.unlock();
    changed_.notify_all();
    return true;
  }
  // Waits until what was handed over is written; false when a write failed.
  bool Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    return !failed_;
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return busy_ || stop_; });
      if (!busy_) return;
      lock.unlock();
      const bool written = WriteAll();
      lock.lock();
      if (!written) failed_ = true;
      busy_ = false;
      changed_.notify_all();
    }
  }
  bool WriteAll() {
    std::size_t done = 0;
    while (done < chunk_.size()) {
      const ssize_t wrote = ::write(fd_, chunk_.data() + done, chunk_.size() - done);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) return false;
      done += static_cast<std::size_t>(wrote);
    }
    return true;
  }

  int fd_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string chunk_;  // the one being written
  bool busy_ = false;
  bool stop_ = false;
  bool failed_ = false;
  std::thread thread_;
};

ByteWriter::ByteWriter() = default;

ByteWriter::~ByteWriter() {
  if (fd_ < 0) return;
  try {
    Finish();
  } catch (const RunError&) {
  }
  ::close(fd_);
}

void ByteWriter::Create(std::string_view name) {
  Close();
  fd_ = OpenFile(name, Access::kCreate, "create");
  name_ = std::string(name);
  flushed_ = 0;
}

void ByteWriter::Append(std::string_view name) {
  Close();
  fd_ = OpenFile(name, Access::kAppend, "append");
  name_ = std::string(name);
  flushed_ = 0;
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

void ByteWriter::Flush() {
  flushed_ += pending_.size();
  if (!behind_ && flushed_ > kBehindAfter) behind_ = std::make_unique<BackgroundWriter>(fd_);
  if (!behind_) return WriteNow(pending_);
  if (!behind_->Hand(pending_)) Fail(kWriteFailed, "write", name_);
}

// Writes `bytes` here and now; on a failure what was not written stays in them.
void ByteWriter::WriteNow(std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      bytes.erase(0, done);
      Fail(kWriteFailed, "write", name_);
    }
    done += static_cast<std::size_t>(wrote);
  }
  bytes.clear();
}

// What was handed to the thread written and the thread ended, then the rest.
void ByteWriter::Finish() {
  if (behind_) {
    const bool written = behind_->Drain();
    behind_.reset();
    if (!written) Fail(kWriteFailed, "write", name_);
  }
  WriteNow(pending_);
}

void ByteWriter::Close() {
  if (fd_ < 0) return;
  Finish();
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail(kWriteFailed, "close", name_);
}

}  // namespace krokit
