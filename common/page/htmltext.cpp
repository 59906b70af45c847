#include "common/page/htmltext.h"

#include <algorithm>

#include "common/base/charset.h"

namespace krokit {

namespace {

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

// U+FDD0..U+FDEF and the last two code points of every plane: never characters
// of a text, and an HTML page may not hold them.
bool IsNoncharacter(char32_t c) { return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE; }

void PutCharacter(std::string& out, char32_t c) {
  for (const Reference& reference : kReferences) {
    if (c == reference.character) {
      out += reference.text;
      return;
    }
  }
  if (c == '\t' || c == '\n' || c == '\r') {
    c = ' ';  // the page's line ends are its own
  } else if (c < 0x20 || (c >= 0x7F && c < 0xA0) || IsNoncharacter(c)) {
    c = kReplacementCharacter;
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
  for (const char b : bytes) PutCharacter(out, Latin1Character(static_cast<unsigned char>(b)));
  return out;
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace krokit
