/*
 * Tests the scoring of duplicate bridge in three steps: reading a contract's text, scoring it for
 * declarer's side from the tricks taken, and giving the score from North-South's side from four
 * raw text fields. The first step yields an empty optional for text it can't read, and the last
 * does the same if a field it needs is unreadable. The score tests build their contracts with
 * ReadContract, so a fault in reading shows up there too.
 */
#include "common/scoring/duplicatescore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace krokit {
namespace {

// Case and outer blanks don't matter, and NT comes out as N. A pass leaves level, strain and
// doubling at 0.
TEST(ReadContractTest, Spellings) {
  struct Case {
    const char* text;
    int level;
    char strain;
    // 0 is undoubled, 1 doubled, 2 redoubled; X and * both count as a double.
    int doubled;
    bool passedOut;
  } cases[] = {
      {"Pass", 0, 0, 0, true},  {"PASS", 0, 0, 0, true},  {" pass ", 0, 0, 0, true},
      {"AP", 0, 0, 0, true},    {"ap", 0, 0, 0, true},
      {"1N", 1, 'N', 0, false}, {"3NT", 3, 'N', 0, false}, {"3nt", 3, 'N', 0, false},
      {"7C", 7, 'C', 0, false}, {"2d", 2, 'D', 0, false},  {" 4H ", 4, 'H', 0, false},
      {"5D*", 5, 'D', 1, false}, {"4HX", 4, 'H', 1, false}, {"5Cx", 5, 'C', 1, false},
      {"2NTx", 2, 'N', 1, false}, {"6SXX", 6, 'S', 2, false}, {"4Sxx", 4, 'S', 2, false},
      {"7NTXX", 7, 'N', 2, false}, {"4S**", 4, 'S', 2, false},
  };
  for (const Case& c : cases) {
    const std::optional<Contract> contract = ReadContract(c.text);
    // Stops the test here, since the lines below read the contract through the optional.
    ASSERT_TRUE(contract) << '"' << c.text << '"';
    EXPECT_EQ(contract->level, c.level) << c.text;
    EXPECT_EQ(contract->strain, c.strain) << c.text;
    EXPECT_EQ(contract->doubled, c.doubled) << c.text;
    EXPECT_EQ(contract->passedOut, c.passedOut) << c.text;
  }
  // Rejected are levels outside 1 to 7, blanks inside the text, more than two doubling signs, and
  // X mixed with *.
  for (const char* bad : {"3NR", "", "  ", "?", "-", "8S", "0S", "4", "4SXXX", "4S X", "4NTT",
                          "4SX*", "4S*X", "4S***", "Passed", "4 S", "S4", "10S", "4Z"})
    EXPECT_FALSE(ReadContract(bad)) << '"' << bad << '"';
}

// The laws' figures, declarer's side: each strain made and with overtricks,
// undoubled, doubled and redoubled, not vulnerable and vulnerable.
TEST(DuplicateScoreTest, ContractsMade) {
  struct Case {
    const char* contract;
    // All tricks taken, not the overtricks: 4H with 11 is one over.
    int tricks;
    // 4HX with 11 tricks: 4 x 30 doubled is 240, game 300, making a doubled contract 50, one
    // doubled overtrick 100, in total 690. Vulnerable, game is 500 and the overtrick 200: 990.
    // Doubling can lift a part score to game: 2SX counts 120 for its tricks and so earns the game
    // bonus.
    int notVulnerable;
    int vulnerable;
  } cases[] = {
      {"1C", 7, 70, 70},        {"2C", 8, 90, 90},          {"3C", 9, 110, 110},
      {"4C", 10, 130, 130},     {"5C", 11, 400, 600},       {"1D", 7, 70, 70},
      {"2D", 9, 110, 110},      {"5D", 11, 400, 600},       {"1H", 7, 80, 80},
      {"3H", 9, 140, 140},      {"4H", 10, 420, 620},       {"4H", 11, 450, 650},
      {"2S", 8, 110, 110},      {"4S", 12, 480, 680},       {"1NT", 7, 90, 90},
      {"2NT", 8, 120, 120},     {"3NT", 9, 400, 600},       {"3NT", 10, 430, 630},
      {"1N", 13, 270, 270},     {"1C", 13, 190, 190},       {"4NT", 10, 430, 630},
      {"1CX", 7, 140, 140},     {"1CX", 8, 240, 340},       {"2SX", 8, 470, 670},
      {"4HX", 10, 590, 790},    {"4HX", 11, 690, 990},      {"3NTX", 9, 550, 750},
      {"5D*", 11, 550, 750},    {"1SX", 7, 160, 160},       {"3CX", 9, 470, 670},
      {"1NTXX", 7, 560, 760},   {"2CXX", 8, 560, 760},      {"1HXX", 8, 720, 1120},
      {"4SXX", 10, 880, 1080},  {"1CXX", 13, 1430, 2630},   {"3NTXX", 10, 1000, 1400},
  };
  for (const Case& c : cases) {
    const std::optional<Contract> contract = ReadContract(c.contract);
    ASSERT_TRUE(contract) << c.contract;
    EXPECT_EQ(DuplicateScore(*contract, false, c.tricks), c.notVulnerable)
        << c.contract << " " << c.tricks << " not vulnerable";
    EXPECT_EQ(DuplicateScore(*contract, true, c.tricks), c.vulnerable)
        << c.contract << " " << c.tricks << " vulnerable";
  }
}

// The slam bonus comes on top of the game bonus. 6SX with 13 tricks, vulnerable: 360 for the
// tricks, 500 game, 750 slam, 50 for making it doubled and 200 for the overtrick, 1860 in all.
TEST(DuplicateScoreTest, Slams) {
  struct Case {
    const char* contract;
    int tricks;
    int notVulnerable;
    int vulnerable;
  } cases[] = {
      {"6C", 12, 920, 1370},   {"6D", 13, 940, 1390},    {"6H", 12, 980, 1430},
      {"6S", 13, 1010, 1460},  {"6NT", 12, 990, 1440},   {"7C", 13, 1440, 2140},
      {"7H", 13, 1510, 2210},  {"7NT", 13, 1520, 2220},  {"6SX", 12, 1210, 1660},
      {"6SX", 13, 1310, 1860}, {"7NTX", 13, 1790, 2490}, {"6HXX", 12, 1620, 2070},
      {"7NTXX", 13, 2280, 2980},
  };
  for (const Case& c : cases) {
    const std::optional<Contract> contract = ReadContract(c.contract);
    ASSERT_TRUE(contract) << c.contract;
    EXPECT_EQ(DuplicateScore(*contract, false, c.tricks), c.notVulnerable) << c.contract;
    EXPECT_EQ(DuplicateScore(*contract, true, c.tricks), c.vulnerable) << c.contract;
  }
}

// Undertricks 1 to 13 (7NT down 13 is 0 tricks), by the penalty rows of the laws.
TEST(DuplicateScoreTest, ContractsDown) {
  // Indexed by down - 1. Vulnerable undertricks cost twice as much when undoubled, so that row
  // needs no table of its own.
  const int undoubledNv[] = {50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650};
  const int doubledNv[] = {100, 300, 500, 800, 1100, 1400, 1700, 2000, 2300, 2600, 2900, 3200, 3500};
  // Doubled and vulnerable is not twice the row above: it starts at 200 and rises by 300 each
  // time, so it has its own table.
  const int doubledVul[] = {200, 500, 800, 1100, 1400, 1700, 2000, 2300, 2600, 2900, 3200, 3500, 3800};
  for (int down = 1; down <= 13; ++down) {
    // All three contracts are at level 7 and need 13 tricks, which lets one loop reach every count
    // of undertricks. Their strains differ because the strain plays no part in penalties.
    const int tricks = 13 - down;
    const Contract undoubled = *ReadContract("7NT");
    const Contract doubled = *ReadContract("7S*");
    const Contract redoubled = *ReadContract("7DXX");
    EXPECT_EQ(DuplicateScore(undoubled, false, tricks), -undoubledNv[down - 1]) << down;
    EXPECT_EQ(DuplicateScore(undoubled, true, tricks), -2 * undoubledNv[down - 1]) << down;
    EXPECT_EQ(DuplicateScore(doubled, false, tricks), -doubledNv[down - 1]) << down;
    EXPECT_EQ(DuplicateScore(doubled, true, tricks), -doubledVul[down - 1]) << down;
    EXPECT_EQ(DuplicateScore(redoubled, false, tricks), -2 * doubledNv[down - 1]) << down;
    EXPECT_EQ(DuplicateScore(redoubled, true, tricks), -2 * doubledVul[down - 1]) << down;
  }
  // Below level 7 the tricks needed are the level plus 6: 1C with 6 tricks is one down, 3NT with 0
  // is nine down.
  EXPECT_EQ(DuplicateScore(*ReadContract("1C"), false, 6), -50);
  EXPECT_EQ(DuplicateScore(*ReadContract("3NTX"), true, 0), -2600);
  // The 0 tricks of a passed-out board must not be taken for undertricks.
  EXPECT_EQ(DuplicateScore(*ReadContract("Pass"), true, 0), 0);
}

// A score made by East or West changes sign: 4S by West, one down and vulnerable, is +100 for
// North-South. Only the vulnerability of declarer's side counts, so 4S by East with NS vulnerable
// is -420.
TEST(NorthSouthScoreTest, RealSpellings) {
  struct Case {
    const char* contract;
    const char* declarer;
    // A number of tricks from 0 to 13; a relative result such as +1 is refused.
    const char* result;
    const char* vulnerable;
    // Empty means that no score can be worked out, which differs from 0, the true score of a
    // passed-out board. A pass is settled by the contract alone, so its other fields may be empty
    // or question marks.
    std::optional<int> expected;
  } cases[] = {
      {"4S", "S", "10", "None", 420},       {"4S", "N", "10", "NS", 620},
      {"4S", "E", "10", "NS", -420},        {"4S", "W", "10", "EW", -620},
      {"4S", "W", "9", "All", 100},         {"3NT", "N", "9", "Both", 600},
      {"3NT", "S", "9", "E-W ", 400},       {"3NT", "S", "9", "N-S ", 600},
      {"3NT", "S", "9", "None ", 400},      {"3NT", "S", "8", "Love", -50},
      {"3NT", "E", "8", "-", 50},           {"5D*", "E", "10", "None", 100},
      {"1N", "W", "7", "EW", -90},          {"6H", "E", "12", "None", -980},
      {"4Sxx", "S", "9", "All", -400},      {"3S", "^S", "10", "None", 170},
      {"3S", " N ", " 9 ", " NS", 140},     {"7NT", "N", "0", "NS", -1300},
      {"Pass", "", "", "", 0},              {"PASS", "N", "-", "None", 0},
      {"Pass", "?", "?", "?", 0},           {"3NR", "N", "9", "None", std::nullopt},
      {"?", "?", "?", "None", std::nullopt}, {"", "", "", "", std::nullopt},
      {"4S", "", "10", "None", std::nullopt}, {"4S", "?", "10", "None", std::nullopt},
      {"4S", "NS", "10", "None", std::nullopt}, {"4S", "X", "10", "None", std::nullopt},
      {"4S", "S", "", "None", std::nullopt}, {"4S", "S", "14", "None", std::nullopt},
      {"4S", "S", "-", "None", std::nullopt}, {"4S", "S", "+1", "None", std::nullopt},
      {"4S", "S", "10", "", std::nullopt},  {"4S", "S", "10", "Neither", std::nullopt},
      {"4S", "S", "10", "?", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NorthSouthScore(c.contract, c.declarer, c.result, c.vulnerable), c.expected)
        << c.contract << " by \"" << c.declarer << "\" making \"" << c.result << "\", vulnerable \""
        << c.vulnerable << '"';
}

}  // namespace
}  // namespace krokit
