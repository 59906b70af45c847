#include "common/base/charset.h"

#include <gtest/gtest.h>

#include <string>

namespace krokit {
namespace {

// What a UTF-8 terminal is given: UTF-8 stays, any other byte is its Latin-1 character.
TEST(CharsetTest, TerminalText) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"ascii and controls", "Board 1\r\n\x1b[2J", "Board 1\r\n\x1b[2J"},
      {"latin-1", "Chorz\xf3w", "Chorz\xc3\xb3w"},
      {"utf-8 stays", "Chorz\xc3\xb3w", "Chorz\xc3\xb3w"},
      {"both in one text", "\xe9 and \xc3\xa9", "\xc3\xa9 and \xc3\xa9"},
      {"windows page at 0x80", "\x80\x96", "\xe2\x82\xac\xe2\x80\x93"},
      {"no character at 0x81", "\x81", "\xef\xbf\xbd"},
      {"cut sequence", "caf\xc3", "caf\xc3\x83"},
      {"overlong form", "\xc0\xaf", "\xc3\x80\xc2\xaf"},
      {"surrogate", "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac"},
      {"four bytes", "\xf0\x9f\x82\xa1", "\xf0\x9f\x82\xa1"},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalText(c.bytes), c.shown) << c.name;
}

}  // namespace
}  // namespace krokit
