#include "common/page/htmltext.h"

#include <algorithm>

namespace krokit {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// What the Windows code page puts at 0x80..0x9F; 0 where it puts nothing.
constexpr char16_t kWindows80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void PutUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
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

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none
// (a sequence cut off by the end of `bytes` included).
std::size_t Utf8Length(std::string_view bytes, std::size_t at, char32_t& c) {
  const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned lead = byte(at);
  std::size_t length = 0;
  char32_t least = 0;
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
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

// True when `bytes` hold at least one multi-byte UTF-8 sequence and nothing else
// above ASCII but, at their very end, the first bytes of one (a name cut to its
// first 15 bytes may cut a character).
bool IsUtf8(std::string_view bytes, std::size_t& end) {
  bool multi = false;
  end = bytes.size();
  for (std::size_t at = 0; at < bytes.size();) {
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    char32_t c = 0;
    const std::size_t length = Utf8Length(bytes, at, c);
    if (length == 0) {
      const bool cutAtEnd =
          bytes.size() - at < 4 && static_cast<unsigned char>(bytes[at]) >= 0xC2 &&
          std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(at) + 1, bytes.end(),
                      [](char b) { return (static_cast<unsigned char>(b) & 0xC0) == 0x80; });
      if (!cutAtEnd) return false;
      end = at;
      return multi;
    }
    multi = true;
    at += length;
  }
  return multi;
}

// The characters that mean something in HTML text and attribute values.
struct Reference {
  char32_t character;
  const char* text;
};
constexpr Reference kReferences[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"}};

void PutCharacter(std::string& out, char32_t c) {
  for (const Reference& reference : kReferences) {
    if (c == reference.character) {
      out += reference.text;
      return;
    }
  }
  if (c == '\t' || c == '\n' || c == '\r') {
    c = ' ';  // the page's line ends are its own
  } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
    c = kReplacement;
  }
  PutUtf8(out, c);
}

}  // namespace

std::string HtmlText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  std::size_t end = 0;
  if (IsUtf8(bytes, end)) {
    for (std::size_t at = 0; at < end;) {
      char32_t c = static_cast<unsigned char>(bytes[at]);
      const std::size_t length = c < 0x80 ? 1 : Utf8Length(bytes, at, c);
      PutCharacter(out, c);
      at += length;
    }
    return out;
  }
  for (const char b : bytes) {
    const unsigned byte = static_cast<unsigned char>(b);
    char32_t c = byte;
    if (byte >= 0x80 && byte < 0xA0)
      c = kWindows80[byte - 0x80] ? kWindows80[byte - 0x80] : kReplacement;
    PutCharacter(out, c);
  }
  return out;
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace krokit
