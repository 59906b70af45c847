#include "common/dos/bytefile.h"

#include <algorithm>
#include <utility>

#include "common/base/dostext.h"
#include "common/base/runerror.h"
#include "common/dos/console.h"

namespace krokit {

ByteReader::ByteReader() = default;
ByteReader::~ByteReader() = default;

void ByteReader::Open(std::string_view name, Access access, std::size_t bufferSize) {
  Close();
  file_ = OpenFile(name, access, "open");
  name_ = std::string(name);
  size_ = file_.Size();
  buffer_.resize(bufferSize);
  pos_ = length_ = 0;
  base_ = 0;
}

bool ByteReader::TryOpen(std::string_view name, Access access, std::size_t bufferSize) {
  Close();
  HostFile file;
  if (!TryOpenFile(name, access, file)) return false;
  file_ = std::move(file);
  name_ = std::string(name);
  size_ = file_.Size();
  buffer_.resize(bufferSize);
  pos_ = length_ = 0;
  base_ = 0;
  return true;
}

void ByteReader::Close() {
  file_.Close();
  pos_ = length_ = 0;
}

bool ByteReader::Refill() {
  if (!file_.IsOpen()) return false;
  const long long got = file_.Read(buffer_.data(), buffer_.size());
  if (got < 0) Fail(kReadPastEnd, "read", name_);
  base_ += static_cast<long long>(length_);
  pos_ = 0;
  length_ = static_cast<std::size_t>(got);
  return length_ > 0;
}

void ByteReader::FailPastEnd() const { Fail(kReadPastEnd, "read", name_); }

void ByteReader::Rewind() {
  if (file_.IsOpen() && !file_.Seek(0)) Fail(kReadPastEnd, "reopen", name_);
  pos_ = length_ = 0;
  base_ = 0;
}

void ByteReader::Seek(long long offset) {
  if (offset >= base_ && offset <= base_ + static_cast<long long>(length_)) {
    pos_ = static_cast<std::size_t>(offset - base_);
    return;
  }
  if (file_.IsOpen() && !file_.Seek(offset)) Fail(kReadPastEnd, "read", name_);
  base_ = offset;
  pos_ = length_ = 0;
}

std::string_view ByteReader::Ahead(std::size_t count) {
  if (length_ - pos_ < count && file_.IsOpen()) {
    // The bytes not taken go to the front, and the rest of the buffer is filled.
    const std::size_t kept = length_ - pos_;
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(pos_),
              buffer_.begin() + static_cast<std::ptrdiff_t>(length_), buffer_.begin());
    base_ += static_cast<long long>(pos_);
    pos_ = 0;
    length_ = kept;
    while (length_ < count && length_ < buffer_.size()) {
      const long long got = file_.Read(buffer_.data() + length_, buffer_.size() - length_);
      if (got < 0) Fail(kReadPastEnd, "read", name_);
      if (got == 0) break;
      length_ += static_cast<std::size_t>(got);
    }
  }
  return std::string_view(buffer_.data() + pos_, std::min(count, length_ - pos_));
}

ByteWriter::ByteWriter() = default;

ByteWriter::~ByteWriter() {
  if (!file_.IsOpen()) return;
  if (appendStart_ >= 0) {
    // An append never closed is a piece never finished: none of it stays.
    CutBack();
    return;
  }
  try {
    Flush();
  } catch (const RunError&) {
  }
}

void ByteWriter::Create(std::string_view name) {
  Close();
  replaced_.clear();
  file_ = OpenFile(name, Access::kCreate, "create");
  name_ = std::string(name);
}

void ByteWriter::CreateTemporary(std::string_view name) {
  Close();
  replaced_.clear();
  file_ = OpenFile(name, Access::kTemporary, "create");
  name_ = std::string(name);
}

void ByteWriter::CreateReplacement(std::string_view name, const std::vector<std::string>& inputs) {
  Close();
  CheckReplaceable(name, inputs);
  const std::string temporary = ReplacementNameFor(name);
  // Mostly nothing stands under the temporary name, and then no input is it: the
  // name is looked up once, not once per input (a folder of many inputs).
  if (EntryExists(temporary))
    for (const std::string& input : inputs) RefuseInputAs(input, temporary);
  CreateTemporary(temporary);
  replaced_ = std::string(name);
}

void ByteWriter::Commit() {
  Close();
  if (replaced_.empty()) return;
  // What the run told the user so far must have reached them, else the old file
  // stays (and the new one goes with the run's other temporary files).
  CheckConsole();
  RenameFile(name_, replaced_);
  replaced_.clear();
}

void ByteWriter::CreateNew(std::string_view name) {
  Close();
  replaced_.clear();
  file_ = OpenFile(name, Access::kCreateNew, "create");
  name_ = std::string(name);
}

void ByteWriter::Append(std::string_view name) {
  Close();
  replaced_.clear();
  file_ = OpenFile(name, Access::kAppend, "append");
  name_ = std::string(name);
  long long end = file_.Size();
  char last = 0;
  ctrlZTaken_ = end > 0 && file_.ReadAt(end - 1, &last, 1) == 1 && last == kCtrlZ;
  if (ctrlZTaken_) {
    --end;
    if (!file_.Truncate(end)) Fail(kWriteFailed, "append", name_);
  }
  appendStart_ = end;
  file_.Seek(end);
}

// Best effort: the run is stopping already.
void ByteWriter::CutBack() {
  pending_.clear();
  if (file_.Truncate(appendStart_) && ctrlZTaken_) file_.Write(std::string_view(&kCtrlZ, 1));
  appendStart_ = -1;
  file_.Close();
}

void ByteWriter::Write(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= kFlushSize) Flush();
}

// What is pending goes out; on a failure it is dropped, the run stopping anyway,
// and an appending writer takes back the whole append.
void ByteWriter::Flush() {
  const bool written = file_.Write(pending_);
  pending_.clear();
  if (written) return;
  if (appendStart_ >= 0) CutBack();
  Fail(kWriteFailed, "write", name_);
}

void ByteWriter::Close() {
  if (!file_.IsOpen()) return;
  Flush();
  appendStart_ = -1;
  if (!file_.Close()) Fail(kWriteFailed, "close", name_);
}

}  // namespace krokit
