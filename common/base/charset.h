#pragma once
// The characters of bytes from a file. PBN files are Latin-1 as a rule, some
// exporters write UTF-8; what a page or a UTF-8 terminal shows is UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace krokit {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// `c` appended to `out` in UTF-8.
void PutUtf8(std::string& out, char32_t c);

// The length of the well-formed UTF-8 sequence at `at`, its character in `c`; 0
// when there is none (a sequence cut off by the end of `bytes` included).
std::size_t Utf8Length(std::string_view bytes, std::size_t at, char32_t& c);

// The character of a Latin-1 byte, 0x80..0x9F read as the Windows code page has
// them (as browsers read a Latin-1 page); U+FFFD where that page has none.
char32_t Latin1Character(unsigned char byte);

// `bytes` for a UTF-8 terminal: ASCII and every well-formed UTF-8 sequence as they
// are, every other byte as its Latin-1 character.
std::string TerminalText(std::string_view bytes);

}  // namespace krokit
