#pragma once
// Reading numbers out of texts and writing them into reports.

#include <cstdint>
#include <string>
#include <string_view>

namespace krokit {

// Signed 16-bit whole number: leading blanks, an optional sign, then decimal digits
// or "$" and hexadecimal digits up to the end of the text. Anything else (trailing
// blanks included), an empty text, no digits or a value outside -32768..32767 give 0.
std::int16_t IntOfText(std::string_view text);

// Like IntOfText, but tells whether the text was a whole number at all.
bool ParseInt16(std::string_view text, std::int16_t& value);

// IntOfText's form for a number held wider than 16 bits (a board counter):
// signed 32-bit, a value outside that range 0.
std::int32_t Int32OfText(std::string_view text);

// Real number: leading blanks, an optional sign, digits with an optional point
// (".5" and "4." count) and an optional exponent, up to the end of the text.
// Anything else, an overflow included, gives 0.
double RealOfText(std::string_view text);

// Decimal, no leading blanks or zeros, a minus sign when negative.
std::string IntStr(long long value);

// Fixed notation with `decimals` digits after the point, right-aligned in at least
// `width` characters. The value is first taken to 15 significant digits, so that its
// binary tail cannot decide a half; halves then round away from zero. A result that
// rounds to zero carries no minus sign.
std::string RealStr(double value, int width, int decimals);

// A number written into a buffer of its own, not a string, for a report line put
// together in place (LineBuilder); it reads as a string_view.
struct WrittenNumber {
  char bytes[32];
  std::size_t size = 0;
  std::string spill;  // a text too long for the bytes (a huge value) instead
  operator std::string_view() const {
    return spill.empty() ? std::string_view(bytes, size) : std::string_view(spill);
  }
};
// The value with one decimal in at least three characters, as RealStr(value,
// 3, 1) writes it, without its cost for the values a report mostly holds.
WrittenNumber OneDecimalDigits(double value);
WrittenNumber IntDigits(long long value);

}  // namespace krokit
