#pragma once
// Bounded texts: every text of the kit holds at most 255 characters; what would go
// beyond is dropped. Positions count from 1, 0 meaning "not found".

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "common/base/dostext.h"

namespace krokit {

using Text = std::string;

// The first `limit` characters of `value`.
Text Bounded(std::string_view value, std::size_t limit = kMaxText);

// Appends `tail` to `text`, dropping what would take it past `limit`.
void Append(Text& text, std::string_view tail, std::size_t limit = kMaxText);
inline void Append(Text& text, char c, std::size_t limit = kMaxText) {
  if (text.size() < limit) text.push_back(c);
}

// Position (from 1) of the first occurrence of `needle` in `hay`, 0 when absent.
std::size_t Pos(std::string_view needle, std::string_view hay);

inline bool Holds(std::string_view hay, std::string_view needle) {
  return hay.find(needle) != std::string_view::npos;
}

// `count` characters from position `from` (from 1); fewer where the text ends.
inline std::string_view Slice(std::string_view text, std::size_t from, std::size_t count) {
  if (from < 1 || from > text.size()) return std::string_view();
  return text.substr(from - 1, count);
}
inline Text Copy(std::string_view text, std::size_t from, std::size_t count) {
  return Text(Slice(text, from, count));
}

// `text` padded with blanks at its end to `width` characters.
Text PadRight(std::string_view text, std::size_t width);

// A report line put together in place, its pieces copied in without the checks of
// a growing string. Room for sixteen bounded texts; what would go beyond is dropped.
// Measured against a std::string: results and impscore on a generated 10 MB
// session, one core, 1.04x and 1.05x.
class LineBuilder {
 public:
  static constexpr std::size_t kRoom = 16 * (kMaxText + 1);
  void Clear() { size_ = 0; }
  LineBuilder& operator<<(std::string_view piece) {
    const std::size_t count = piece.size() < kRoom - size_ ? piece.size() : kRoom - size_;
    std::memcpy(bytes_ + size_, piece.data(), count);
    size_ += count;
    return *this;
  }
  LineBuilder& operator<<(char c) {
    if (size_ < kRoom) bytes_[size_++] = c;
    return *this;
  }
  std::string_view View() const { return std::string_view(bytes_, size_); }

 private:
  char bytes_[kRoom];
  std::size_t size_ = 0;
};

}  // namespace krokit
