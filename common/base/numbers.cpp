#include "common/base/numbers.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace krokit {

namespace {

int DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// IntOfText's form, its value within -limit..limit-1; false and 0 for anything else.
bool ParseWhole(std::string_view text, long long limit, long long& value) {
  value = 0;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i >= text.size()) return false;
  long long magnitude = 0;
  for (; i < text.size(); ++i) {
    int digit = DigitValue(text[i], base);
    if (digit < 0) return false;
    magnitude = magnitude * base + digit;
    if (magnitude > limit) return false;
  }
  const long long signedValue = negative ? -magnitude : magnitude;
  if (signedValue > limit - 1) return false;
  value = signedValue;
  return true;
}

}  // namespace

bool ParseInt16(std::string_view text, std::int16_t& value) {
  long long whole = 0;
  const bool parsed = ParseWhole(text, 32768, whole);
  value = static_cast<std::int16_t>(whole);
  return parsed;
}

std::int32_t Int32OfText(std::string_view text) {
  long long whole = 0;
  return ParseWhole(text, 2147483648LL, whole) ? static_cast<std::int32_t>(whole) : 0;
}

std::int16_t IntOfText(std::string_view text) {
  std::int16_t value = 0;
  return ParseInt16(text, value) ? value : 0;
}

double RealOfText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::size_t start = i;
  auto digits = [&] {
    std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return 0;
  }
  if (i != text.size()) return 0;
  std::string number(text.substr(start));
  double value = std::strtod(number.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}

std::string IntStr(long long value) { return std::to_string(value); }

std::string RealStr(double value, int width, int decimals) {
  if (!std::isfinite(value)) value = 0;
  if (decimals < 0) decimals = 0;
  // 15 significant digits: "d.dddddddddddddde+XX".
  char buffer[40];
  std::to_chars_result done = std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value),
                                            std::chars_format::scientific, 14);
  *done.ptr = '\0';
  // The mantissa's digits, laid out around the point: `whole` digits before it,
  // zeros in front of a value below 1 and after the last digit as needed.
  const char* p = buffer;
  std::string digits;
  digits.reserve(static_cast<std::size_t>(decimals) + 48);
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') digits.push_back(*p);
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  int whole = exponent + 1;
  if (whole <= 0) {
    digits.insert(0, static_cast<std::size_t>(1 - whole), '0');
    whole = 1;
  }
  const std::size_t keptSize = static_cast<std::size_t>(whole + decimals);
  if (digits.size() < keptSize + 1) digits.resize(keptSize + 1, '0');

  // Half up on the first digit dropped.
  const bool up = digits[keptSize] >= '5';
  digits.resize(keptSize);
  if (up) {
    std::size_t k = keptSize;
    while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
    if (k > 0) {
      ++digits[k - 1];
    } else {
      digits.insert(0, 1, '1');
      ++whole;
    }
  }

  const bool isZero = digits.find_first_not_of('0') == std::string::npos;
  const std::size_t integerEnd = static_cast<std::size_t>(whole);
  std::size_t integerStart = 0;
  while (integerStart + 1 < integerEnd && digits[integerStart] == '0') ++integerStart;
  std::string out;
  out.reserve(digits.size() + 8);
  if (value < 0 && !isZero) out += '-';
  out.append(digits, integerStart, integerEnd - integerStart);
  if (decimals > 0) {
    out += '.';
    out.append(digits, integerEnd, std::string::npos);
  }
  if (static_cast<int>(out.size()) < width)
    out.insert(0, static_cast<std::size_t>(width) - out.size(), ' ');
  return out;
}

namespace {

constexpr double kFastLimit = 1e6;
constexpr double kBoundaryMargin = 1e-6;

}  // namespace

// Halves (matchpoints and their sums) are exact as they stand. Other values far
// from a rounding boundary have no written digit that depends on the 15
// significant digits RealStr first takes: their tenths are read off the
// hundredths. The rest goes to RealStr itself. Measured against RealStr for
// every value: results on a generated session, one core, 10 MB 0.042 -> 0.036 s
// (1.18x), 1 MB 1.14x.
WrittenNumber OneDecimalDigits(double value) {
  WrittenNumber digits;
  const double size = std::fabs(value);
  long long tenths = 0;
  bool quick = size < kFastLimit;
  if (quick) {
    const double hundredths = std::floor(size * 100);
    const double rest = size * 100 - hundredths;
    if (std::floor(size * 2) == size * 2) {
      tenths = static_cast<long long>(size * 10);
    } else if (rest > kBoundaryMargin && rest < 1 - kBoundaryMargin) {
      const long long whole = static_cast<long long>(hundredths);
      tenths = whole / 10 + (whole % 10 >= 5 ? 1 : 0);
    } else {
      quick = false;
    }
  }
  if (!quick) {
    digits.spill = RealStr(value, 3, 1);
    return digits;
  }
  // Below a million: at most "-999999.9", padded to three characters.
  char text[sizeof(WrittenNumber::bytes) - 4];
  char* end = text;
  if (value < 0 && tenths != 0) *end++ = '-';
  end = std::to_chars(end, text + sizeof text - 2, tenths / 10).ptr;
  *end++ = '.';
  *end++ = static_cast<char>('0' + tenths % 10);
  const std::size_t length = static_cast<std::size_t>(end - text);
  const std::size_t pad = length < 3 ? 3 - length : 0;
  std::memset(digits.bytes, ' ', pad);
  std::memcpy(digits.bytes + pad, text, length);
  digits.size = pad + length;
  return digits;
}

WrittenNumber IntDigits(long long value) {
  WrittenNumber digits;
  digits.size = static_cast<std::size_t>(
      std::to_chars(digits.bytes, digits.bytes + sizeof digits.bytes, value).ptr - digits.bytes);
  return digits;
}

}  // namespace krokit
