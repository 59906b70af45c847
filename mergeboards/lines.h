#pragma once
// A text file read by lines, as TextReader reads it, that knows the byte offset of
// every line and can go back to one: the merge reads a game text once to learn
// what it holds and again to copy it. Only one buffer of the file is held.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "common/hostfile.h"

namespace krokit::mergeboards {

// Characters a line may hold, so that callers look for a word only where it can stand.
enum LineMark : unsigned {
  kOpensBrace = 1,   // "{"
  kClosesBrace = 2,  // "}"
  kHasE = 4,         // "E", as in Event
  kHasB = 8,         // "B", as in Board
};

struct Line {
  std::string_view text;  // cut to 255 characters; valid until the next call
  unsigned marks = 0;     // LineMark bits of `text`
  // The line stands in the file as `text` and CR LF: not cut, no other line end.
  bool clean = false;
};

class LineFile {
 public:
  // Opened for reading only; the run-time error as TextReader::Open gives it.
  void Open(std::string_view name);
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& name() const { return name_; }

  // The offset of the next byte to read.
  std::uint64_t Offset() const { return start_ + pos_; }
  void Seek(std::uint64_t offset);
  // The bytes from `offset` on stay in the buffer when it is refilled, as far as they
  // fit in half of it: the text being read, so that copying it needs no new reading.
  void Keep(std::uint64_t offset) { keep_ = offset; }

  // No byte left, or the next one is a Ctrl-Z.
  bool AtEnd() { return !Fill() || buffer_[pos_] == '\x1a'; }
  // The line rules of TextReader: CR, CR LF or LF ends a line; a Ctrl-Z or the end
  // ends the file (and gives empty lines); a line over 255 characters is cut.
  Line ReadLine() {
    if (!Fill()) return {};
    std::size_t end = pos_;
    const unsigned marks = ScanLine(end);
    // The line runs to the buffer's end (or a CR stands last, its LF maybe in the next piece).
    if (end + 1 >= length_) return ReadLongLine(pos_);
    return TakeLine(end, marks);
  }

  // The bytes from the offset to the buffer's end, refilling first when there are none.
  std::string_view Buffered() {
    Fill();
    return std::string_view(buffer_.get() + pos_, length_ - pos_);
  }

  // The bytes [offset, end) in one piece, leaving the offset at `end`; false when
  // they do not fit in the buffer (or the file is shorter), the offset then at `offset`.
  bool Window(std::uint64_t offset, std::uint64_t end, std::string_view& bytes);

 private:
  bool Fill() { return pos_ < length_ || Refill(); }
  bool Refill();
  // Moves `end` to the first CR, LF or Ctrl-Z from it, or to the buffer's end, and
  // gives the marks of the bytes passed.
  unsigned ScanLine(std::size_t& end) const;
  // The line from pos_ to the line end at `end`, which is not the buffer's last byte.
  Line TakeLine(std::size_t end, unsigned marks);
  // The line from `from` when it may run past the buffer.
  Line ReadLongLine(std::size_t from);

  HostFile file_;
  std::string name_;
  std::unique_ptr<char[]> buffer_;
  std::uint64_t start_ = 0;  // the file offset of buffer_[0]
  std::size_t pos_ = 0;
  std::size_t length_ = 0;
  std::uint64_t keep_ = 0;
  std::string long_;  // a line taken across buffers
};

inline unsigned LineFile::ScanLine(std::size_t& end) const {
  const char* data = buffer_.get();
  unsigned marks = 0;
  for (; end < length_; ++end) {
    const char c = data[end];
    if (c == '\r' || c == '\n' || c == '\x1a') break;
    marks |= (c == '{' ? kOpensBrace : 0u) | (c == '}' ? kClosesBrace : 0u) |
             (c == 'E' ? kHasE : 0u) | (c == 'B' ? kHasB : 0u);
  }
  return marks;
}

// Holds(line, "Event") and Holds(line, "Board"), asked only where the letter stands.
inline bool IsEventText(const Line& line) {
  return (line.marks & kHasE) && line.text.find("Event") != std::string_view::npos;
}
inline bool IsBoardText(const Line& line) {
  return (line.marks & kHasB) && line.text.find("Board") != std::string_view::npos;
}

}  // namespace krokit::mergeboards
