/*
 * Turns bytes of unknown encoding into UTF-8. TerminalText walks the input: ASCII bytes and
 * sequences that Utf8Length accepts are copied unchanged, while a byte it rejects goes through
 * Latin1Character and PutUtf8, and the walk resumes at the very next byte. The functions share
 * only the constant table, so no call depends on an earlier one.
 */
#include "common/base/charset.h"

namespace krokit {

namespace {

// What the Windows code page puts at 0x80..0x9F; 0 where it puts nothing.
constexpr char16_t kWindows80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

void PutUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // Lead byte with the top 4 bits, then two groups of 6: 0x20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::size_t Utf8Length(std::string_view bytes, std::size_t at, char32_t& c) {
  const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned lead = byte(at);
  std::size_t length = 0;
  char32_t least = 0;
  // C0 and C1 could only begin overlong forms and F5 upward would pass U+10FFFF, so they fall
  // through to 0 along with stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, least = 0x80, c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, least = 0x800, c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, least = 0x10000, c = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  // The lead byte alone does not rule these out: E0 80 80 decodes to 0, below its least of 0x800,
  // and ED A0 80 to the surrogate 0xD800.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

char32_t Latin1Character(unsigned char byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  return kWindows80[byte - 0x80] ? kWindows80[byte - 0x80] : kReplacementCharacter;
}

std::string TerminalText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (std::size_t at = 0; at < bytes.size();) {
    const unsigned char byte = static_cast<unsigned char>(bytes[at]);
    char32_t c = byte;
    const std::size_t length = byte < 0x80 ? 1 : Utf8Length(bytes, at, c);
    if (length == 0) {
      // Takes `byte`, not `c`, which a rejected sequence may have left half decoded: E9 before a
      // "t" leaves 9 in `c`, but is written as C3 A9.
      PutUtf8(out, Latin1Character(byte));
      ++at;
    } else {
      out.append(bytes.substr(at, length));
      at += length;
    }
  }
  return out;
}

}  // namespace krokit
