#include "common/base/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "common/base/text.h"

namespace krokit {
namespace {

TEST(TextTest, KeepsWithinItsBound) {
  Text text(250, 'a');
  Append(text, "bcdefghij");
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text.substr(250), "bcdef");
  Append(text, 'z');
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(Bounded("Abcdefghijklmnopqrst", 15), "Abcdefghijklmno");
  EXPECT_EQ(Pos("Top", "  Top  12"), 3u);
  EXPECT_EQ(Pos("Top", "none"), 0u);
  EXPECT_EQ(Copy("abcdef", 3, 2), "cd");
  EXPECT_EQ(Copy("abcdef", 5, 9), "ef");
  EXPECT_EQ(Copy("abc", 4, 1), "");
  EXPECT_EQ(PadRight("Ann", 5), "Ann  ");
}

TEST(IntOfTextTest, Table) {
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"420", 420},     {"  420", 420},   {"-50", -50},     {"+7", 7},
      {"$1F", 31},      {"-$10", -16},    {"$", 0},         {"420  ", 0},
      {"", 0},          {"   ", 0},       {"-", 0},         {"4 2", 0},
      {"32767", 32767}, {"-32768", -32768}, {"32768", 0},   {"-32769", 0},
      {"$FFFF", 0},     {"99999999999", 0}, {"07", 7},      {"1.5", 0},
      {"x1", 0},        {"\t5", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IntOfText(c.text), c.expected) << '"' << c.text << '"';
}

TEST(RealOfTextTest, Table) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"4.5", 4.5}, {"  12", 12},   {"-3.25", -3.25}, {".5", 0.5},  {"4.", 4},
      {"1e2", 100}, {"1.5E-1", 0.15}, {"12  ", 0},    {"", 0},      {".", 0},
      {"-", 0},     {"4e", 0},      {"1e999", 0},     {"abc", 0},   {" 2", 2},
      {"+6", 6},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RealOfText(c.text), c.expected) << c.text;
}

TEST(RealStrTest, RoundsHalvesAwayFromZeroOnDecimalDigits) {
  struct Case {
    double value;
    int width;
    int decimals;
    const char* expected;
  } cases[] = {
      {4.25, 3, 1, "4.3"},     {2.75, 3, 1, "2.8"},      {-10.25, 3, 1, "-10.3"},
      {0.35, 3, 1, "0.4"},     {14.0, 3, 1, "14.0"},     {0, 3, 1, "0.0"},
      {5.5, 3, 1, "5.5"},      {-0.04, 3, 1, "0.0"},     {-0.05, 3, 1, "-0.1"},
      {0.1 + 0.2, 3, 1, "0.3"}, {1.0 / 3, 3, 1, "0.3"},  {99.95, 3, 1, "100.0"},
      {1.005, 3, 2, "1.01"},   {123.456, 8, 2, "  123.46"}, {7, 1, 0, "7"},
      {-14.0, 3, 1, "-14.0"},  {2.25, 3, 1, "2.3"},     {-10.5, 3, 1, "-10.5"},
      {1e-20, 3, 1, "0.0"},    {4.5 / 2 + 0.0000000001, 3, 1, "2.3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RealStr(c.value, c.width, c.decimals), c.expected) << c.value;
}

TEST(IntStrTest, Table) {
  EXPECT_EQ(IntStr(0), "0");
  EXPECT_EQ(IntStr(-21), "-21");
  EXPECT_EQ(IntStr(1430), "1430");
}

TEST(OneDecimalTest, WritesWhatRealStrWrites) {
  std::vector<double> values = {0,     -0.0,   0.05,  0.15,  0.25,   0.35,  0.45,  1.45,
                                2.675, -0.05,  -0.25, -1.45, 999999.95, 999999.5, 1e6, -1e6,
                                1e7,   1e15,   1e300, 4.35,  0.049999999999999996,
                                std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  for (int halves = -400; halves <= 40000; ++halves) values.push_back(halves / 2.0);
  for (int quarters = -41; quarters <= 4001; quarters += 2) values.push_back(quarters / 4.0);
  for (int total = 0; total <= 600; ++total)
    for (int boards = 1; boards <= 64; ++boards) values.push_back(total / 2.0 / boards);
  for (int tenths = -2000; tenths <= 2000; ++tenths) {
    const double edge = tenths / 10.0 + 0.05;
    values.push_back(edge);
    values.push_back(std::nextafter(edge, 1e9));
    values.push_back(std::nextafter(edge, -1e9));
  }
  std::mt19937_64 generator(7);
  std::uniform_real_distribution<double> spread(-2e6, 2e6);
  for (int i = 0; i < 20000; ++i) values.push_back(spread(generator));
  for (double value : values) EXPECT_EQ(std::string(OneDecimalDigits(value)), RealStr(value, 3, 1)) << value;
}

}  // namespace
}  // namespace krokit
