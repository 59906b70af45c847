#include "common/bytefile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "common/runerror.h"

namespace krokit {

namespace {

constexpr std::size_t kBufferSize = 1 << 16;
// Fewer, larger hand-overs between the reading thread and the caller; two of
// them still stay in a core's own cache.
constexpr std::size_t kAheadChunk = 1 << 17;
constexpr char kCtrlZ = 26;

// The thread of a reader or writer working in the background. The owner's
// loop waits on `changed` under `mutex` and returns once `stopping` is set; the
// owner calls Stop() first in its destructor, while its state still stands.
class Worker {
 public:
  std::mutex mutex;
  std::condition_variable changed;
  bool stopping = false;

  template <class Loop>
  void Start(Loop loop) {
    thread_ = std::thread(std::move(loop));
  }
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
    }
    changed.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

// A reader or writer with a thread of its own, or none when no thread can be
// started (a limit on processes): the caller then does the work itself.
template <class Behind, class... Arguments>
std::unique_ptr<Behind> StartBehind(Arguments... arguments) {
  try {
    return std::make_unique<Behind>(arguments...);
  } catch (const std::system_error&) {
    return nullptr;
  }
}

}  // namespace

// Reads the chunks of a file ahead on a thread of its own, a few of them, so
// that the caller seldom waits for the thread to wake up.
class BackgroundReader {
 public:
  BackgroundReader(int fd, std::size_t chunkSize) : fd_(fd), chunkSize_(chunkSize) {
    worker_.Start([this] { Run(); });
  }
  BackgroundReader(const BackgroundReader&) = delete;
  BackgroundReader& operator=(const BackgroundReader&) = delete;
  ~BackgroundReader() { worker_.Stop(); }

  // Waits for the next chunk and swaps it into `buffer` (which must be as large).
  // The bytes read, 0 at the end, or -1.
  long long Take(std::vector<char>& buffer) {
    std::unique_lock<std::mutex> lock(worker_.mutex);
    worker_.changed.wait(lock, [this] { return !filled_.empty(); });
    Chunk chunk = std::move(filled_.front());
    filled_.pop_front();
    chunk.bytes.swap(buffer);
    spare_.push_back(std::move(chunk.bytes));
    lock.unlock();
    worker_.changed.notify_all();
    return chunk.got;
  }

 private:
  static constexpr std::size_t kDepth = 4;
  struct Chunk {
    std::vector<char> bytes;
    long long got = 0;
  };

  void Run() {
    std::unique_lock<std::mutex> lock(worker_.mutex);
    for (;;) {
      worker_.changed.wait(lock, [this] { return filled_.size() < kDepth || worker_.stopping; });
      if (worker_.stopping) return;
      Chunk chunk;
      if (spare_.empty()) {
        chunk.bytes.resize(chunkSize_);
      } else {
        chunk.bytes = std::move(spare_.back());
        spare_.pop_back();
      }
      lock.unlock();
      ssize_t got;
      do {
        got = ::read(fd_, chunk.bytes.data(), chunk.bytes.size());
      } while (got < 0 && errno == EINTR);
      chunk.got = got;
      lock.lock();
      filled_.push_back(std::move(chunk));
      worker_.changed.notify_all();
      if (got <= 0) return;  // the end, or a failure: nothing more to read ahead
    }
  }

  int fd_;
  std::size_t chunkSize_;
  std::deque<Chunk> filled_;
  std::vector<std::vector<char>> spare_;
  Worker worker_;
};

ByteReader::ByteReader() = default;

ByteReader::~ByteReader() {
  StopAhead();
  if (fd_ >= 0) ::close(fd_);
}

void ByteReader::Open(std::string_view name, Access access) {
  Close();
  fd_ = OpenFile(name, access, "open");
  name_ = std::string(name);
  struct stat status;
  const bool regular = ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
  size_ = regular ? static_cast<long long>(status.st_size) : 0;
  readAhead_ = regular && size_ >= kAheadFrom;
  buffer_.resize(readAhead_ ? kAheadChunk : kBufferSize);
  pos_ = length_ = 0;
  base_ = 0;
}

void ByteReader::OpenAt(std::string_view name, long long offset) {
  Open(name, Access::kRead);
  readAhead_ = false;
  buffer_.resize(kBufferSize);
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) Fail(kReadPastEnd, "read", name_);
  base_ = offset;
}

void ByteReader::Close() {
  StopAhead();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pos_ = length_ = 0;
}

void ByteReader::StopAhead() { ahead_.reset(); }

bool ByteReader::Refill() {
  if (fd_ < 0) return false;
  long long got;
  if (readAhead_ && !ahead_) {
    ahead_ = StartBehind<BackgroundReader>(fd_, buffer_.size());
    // Without a thread the file is read here, as a small one is.
    if (!ahead_) readAhead_ = false;
  }
  if (readAhead_) {
    got = ahead_->Take(buffer_);
    // After the end the file is read here, as it then stands.
    if (got <= 0) {
      StopAhead();
      readAhead_ = false;
    }
  } else {
    do {
      got = ::read(fd_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
  }
  if (got < 0) Fail(kReadPastEnd, "read", name_);
  base_ += static_cast<long long>(length_);
  pos_ = 0;
  length_ = static_cast<std::size_t>(got);
  return length_ > 0;
}

void ByteReader::FailPastEnd() const { Fail(kReadPastEnd, "read", name_); }

void ByteReader::Rewind() {
  StopAhead();
  if (fd_ >= 0 && ::lseek(fd_, 0, SEEK_SET) < 0) Fail(kReadPastEnd, "reopen", name_);
  // Read ahead again from the start if it was opened so.
  readAhead_ = buffer_.size() == kAheadChunk;
  pos_ = length_ = 0;
  base_ = 0;
}

// Writes the chunks handed to it on a thread of its own, one at a time, so that
// the caller fills the next chunk meanwhile. After a failed write it writes no
// more; the caller learns of it at its next call.
class BackgroundWriter {
 public:
  explicit BackgroundWriter(int fd) : fd_(fd) {
    worker_.Start([this] { Run(); });
  }
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;
  ~BackgroundWriter() { worker_.Stop(); }

  // Waits for the chunk before, then takes `chunk` and leaves the room of the
  // written one in its place. False, taking nothing, when a write has failed.
  bool Hand(std::string& chunk) {
    std::unique_lock<std::mutex> lock(worker_.mutex);
    worker_.changed.wait(lock, [this] { return !busy_; });
    if (failed_) return false;
    chunk_.swap(chunk);
    chunk.clear();
    busy_ = true;
    lock.unlock();
    worker_.changed.notify_all();
    return true;
  }
  // Waits until what was handed over is written; false when a write failed.
  bool Drain() {
    std::unique_lock<std::mutex> lock(worker_.mutex);
    worker_.changed.wait(lock, [this] { return !busy_; });
    return !failed_;
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(worker_.mutex);
    for (;;) {
      worker_.changed.wait(lock, [this] { return busy_ || worker_.stopping; });
      if (!busy_) return;
      lock.unlock();
      const bool written = WriteAll();
      lock.lock();
      if (!written) failed_ = true;
      busy_ = false;
      worker_.changed.notify_all();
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
  std::string chunk_;  // the one being written
  bool busy_ = false;
  bool failed_ = false;
  Worker worker_;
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

void ByteWriter::Flush() {
  // Without a thread the chunk is written here, and a thread tried again with the next.
  if (!behind_) behind_ = StartBehind<BackgroundWriter>(fd_);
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
