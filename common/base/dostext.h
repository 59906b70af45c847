#pragma once
// The bytes and bounds of the DOS text files the kit reads and writes.

#include <cstddef>
#include <string_view>

namespace krokit {

// Ends a text file where it stands: nothing after it is read as text.
constexpr char kCtrlZ = 26;
// How every line the kit writes ends.
constexpr std::string_view kLineEnd = "\r\n";
// The longest text, and so the longest line read: a longer line is cut here.
constexpr std::size_t kMaxText = 255;

}  // namespace krokit
