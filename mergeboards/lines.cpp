/*
 * Serves a file as lines and byte ranges out of one buffer that slides along it, start_ being the
 * file offset of its first byte. ReadLine takes a line in place through TakeLine when its end lies
 * well inside the buffer, and otherwise gathers it in ReadLongLine, refilling on the way. A refill
 * moves or overwrites the bytes, so views given out before it no longer hold.
 */
#include "lines.h"

#include <algorithm>
#include <array>
#include <cstring>


#include "common/dosfs.h"
#include "common/runerror.h"
#include "common/text.h"

namespace krokit::mergeboards {

namespace {

// Big enough that a game text (some hundred bytes) nearly always lies in one piece.
constexpr std::size_t kBufferSize = 1 << 17;
constexpr char kCtrlZ = 26;
constexpr unsigned kEndsLine = 16;

constexpr std::array<unsigned char, 256> MakeClasses() {
  std::array<unsigned char, 256> classes{};
  classes['{'] = kOpensBrace;
  classes['}'] = kClosesBrace;
  classes['E'] = kHasE;
  classes['B'] = kHasB;
  classes['\r'] = classes['\n'] = classes[static_cast<unsigned char>(kCtrlZ)] = kEndsLine;
  return classes;
}
constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

unsigned MarksOf(std::string_view text) {
  unsigned marks = 0;
  for (char c : text) marks |= kClasses[static_cast<unsigned char>(c)];
  return marks & ~kEndsLine;
}

}  // namespace

void LineFile::Open(std::string_view name) {
  Close();
  file_ = OpenFile(name, Access::kRead, "open");
  name_ = std::string(name);
  buffer_ = std::make_unique<char[]>(kBufferSize);
  start_ = pos_ = length_ = 0;
}

// The buffer goes with the file: a merge of many files keeps only some open.
void LineFile::Close() {
  file_.Close();
  buffer_.reset();
  start_ = pos_ = length_ = 0;
}

// An offset inside the buffer or right at its end needs no reading; for another one the buffer is
// emptied and the next Fill reads from there.
void LineFile::Seek(std::uint64_t offset) {
  if (offset >= start_ && offset <= start_ + length_) {
    pos_ = static_cast<std::size_t>(offset - start_);
  } else {
    start_ = offset;
    pos_ = length_ = 0;
  }
}

bool LineFile::Refill() {
  if (!file_.IsOpen()) return false;
  const std::uint64_t end = start_ + length_;
  std::size_t kept = 0;
  // At most 65536 of the 131072 bytes are kept, so the read below has room; a read of no bytes
  // would pass for the end of the file.
  if (keep_ >= start_ && keep_ < end && end - keep_ <= kBufferSize / 2)
    kept = static_cast<std::size_t>(end - keep_);
  std::memmove(buffer_.get(), buffer_.get() + (length_ - kept), kept);
  start_ = end - kept;
  pos_ = length_ = kept;
  const long long got = file_.ReadAt(static_cast<long long>(end), buffer_.get() + kept, kBufferSize - kept);
  if (got < 0) Fail(kReadPastEnd, "read", name_);
  length_ += static_cast<std::size_t>(got);
  return got > 0;
}

Line LineFile::TakeLine(std::size_t end, unsigned marks) {
  const char* data = buffer_.get();
  Line line;
  line.text = std::string_view(data + pos_, end - pos_);
  line.marks = marks;
  if (data[end] == kCtrlZ) {
    // The Ctrl-Z is not passed, so AtEnd stays true and further reads give empty lines.
    pos_ = end;
  } else if (data[end] == '\r' && data[end + 1] == '\n') {
    pos_ = end + 2;
    line.clean = true;
  } else {
    pos_ = end + 1;
  }
  if (line.text.size() > kMaxText) {
    line.text = line.text.substr(0, kMaxText);
    // The marks given cover the whole line: a brace at character 300 must not count once the text
    // is cut.
    line.marks = MarksOf(line.text);
    line.clean = false;
  }
  return line;
}

Line LineFile::ReadLongLine(std::size_t from) {
  long_.clear();
  std::size_t total = 0;
  bool crlf = false;
  std::size_t at = from;
  for (;;) {
    if (at == length_) {
      total += at - from;
      Append(long_, std::string_view(buffer_.get() + from, at - from));
      pos_ = length_;
      if (!Refill()) break;
      from = at = pos_;
      continue;
    }
    char c = buffer_[at];
    if (c != '\r' && c != '\n' && c != kCtrlZ) {
      ++at;
      continue;
    }
    total += at - from;
    Append(long_, std::string_view(buffer_.get() + from, at - from));
    pos_ = c == kCtrlZ ? at : at + 1;
    // The CR may be the last byte held; Fill then moves the buffer, so the LF is looked for at
    // pos_, not after `at`.
    if (c == '\r' && Fill() && buffer_[pos_] == '\n') {
      ++pos_;
      crlf = true;
    }
    break;
  }
  Line line;
  line.text = long_;
  line.marks = MarksOf(long_);
  // `total` counts the characters before any cut, so a line of 300 is not clean even with CR LF.
  line.clean = crlf && total <= kMaxText;
  return line;
}

bool LineFile::Window(std::uint64_t offset, std::uint64_t end, std::string_view& bytes) {
  if (offset < start_ || end > start_ + length_) {
    if (end - offset > kBufferSize) {
      Seek(offset);
      return false;
    }
    // With length_ at 0 Refill keeps nothing, so the range starts at the buffer's first byte and
    // has all of it to fit in.
    start_ = offset;
    pos_ = length_ = 0;
    Refill();
    if (end > start_ + length_) {
      Seek(offset);
      return false;
    }
  }
  bytes = std::string_view(buffer_.get() + (offset - start_), end - offset);
  pos_ = static_cast<std::size_t>(end - start_);
  return true;
}

}  // namespace krokit::mergeboards
