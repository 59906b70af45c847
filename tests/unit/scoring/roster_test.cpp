/*
 * Pins the order SortByTotal leaves, ties included, and the players BuildRoster takes from a PBN
 * file. The sort is checked against fixed lists and then, on generated tables, against
 * RankByTotal, which ranks record numbers while the records stay in place. The roster cases go
 * through a scratch file and a TagScanner and look at the names, the board text handed back and
 * where the scanner stands. The last test holds the limit of 100 players from both sides.
 */
#include "common/scoring/roster.h"

#include <gtest/gtest.h>

#include <array>

#include "common/base/runerror.h"
#include "tests/unit/scratch.h"

namespace krokit {
namespace {

using testing::ScratchDir;
using testing::WriteFile;

struct Player {
  Text name;
  double total = 0;
};

std::vector<std::string> SortedNames(const std::vector<double>& totals,
                                     const std::vector<std::string>& names) {
  // Slot 0 is filler: records count from 1, and SortByTotal gets the bounds 1 and n, both
  // included.
  std::vector<Player> table(1);
  for (std::size_t i = 0; i < names.size(); ++i) table.push_back({names[i], totals[i]});
  SortByTotal(table, 1, static_cast<int>(names.size()));
  std::vector<std::string> highestFirst;
  // The sort leaves the lowest total first, so the table is read from its end.
  for (std::size_t i = names.size(); i >= 1; --i) highestFirst.push_back(table[i].name);
  return highestFirst;
}

TEST(SortByTotalTest, TieOrders) {
  EXPECT_EQ(SortedNames({1, 1}, {"Ann", "Bobby"}), (std::vector<std::string>{"Ann", "Bobby"}));
  EXPECT_EQ(SortedNames({2, 1, 2}, {"Ann", "Bobby", "Carl"}),
            (std::vector<std::string>{"Ann", "Carl", "Bobby"}));
  EXPECT_EQ(SortedNames({0, 0, 0}, {"A", "B", "C"}), (std::vector<std::string>{"A", "B", "C"}));
  // The exact order of ties is fixed here. A stable sort would leave Ann, Bobby, Carl, Dora, read
  // back as Dora, Carl, Bobby, Ann, and fail.
  EXPECT_EQ(SortedNames({3, 3, 3, 3}, {"Ann", "Bobby", "Carl", "Dora"}),
            (std::vector<std::string>{"Bobby", "Ann", "Dora", "Carl"}));
  EXPECT_EQ(SortedNames({-10.5, 6, 4.5}, {"Pair3", "Pair2", "Kro"}),
            (std::vector<std::string>{"Pair2", "Kro", "Pair3"}));
  EXPECT_EQ(SortedNames({5}, {"Solo"}), (std::vector<std::string>{"Solo"}));
}

// Ranking record numbers leaves the records in the order sorting them leaves them.
TEST(SortByTotalTest, RankingGivesTheSortedOrder) {
  unsigned seed = 5;
  for (int round = 0; round < 2000; ++round) {
    seed = seed * 1103515245 + 12345;
    const int size = static_cast<int>(seed >> 16) % kMaxPlayers + 1;
    std::array<Player, kMaxPlayers + 1> table;
    for (int k = 1; k <= size; ++k) {
      seed = seed * 1103515245 + 12345;
      // The name is the record's own number, to recognise it after it moves; just seven possible
      // totals, 0 to 3 in halves, make ties frequent.
      table[static_cast<std::size_t>(k)] = {std::to_string(k), ((seed >> 16) % 7) / 2.0};
    }
    RankedTable ranked;
    RankByTotal(table, size, ranked);
    // The sort works on a copy because the record numbers in ranked index the unsorted table.
    std::array<Player, kMaxPlayers + 1> sorted = table;
    SortByTotal(sorted, 1, size);
    for (int k = 1; k <= size; ++k)
      ASSERT_EQ(table[static_cast<std::size_t>(ranked[static_cast<std::size_t>(k)].record)].name,
                sorted[static_cast<std::size_t>(k)].name)
          << "round " << round << " place " << k;
  }
}

std::string Game(const std::string& board, const std::string& south) {
  return "[Event \"x\"]\r\n[Board \"" + board + "\"]\r\n[South \"" + south +
         "\"]\r\n[Play \"W\"]\r\nHK\r\n\r\n";
}

TEST(BuildRosterTest, Table) {
  ScratchDir dir;
  // Names come out padded to the longest, which is at most 15 characters: beside Bobby, Ann gets
  // two blanks.
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Text> roster;
    Text boardText;
  } cases[] = {
      {"two boards", Game("1", "Ann") + Game("1", "Bobby") + Game("2", "Ann"),
       {"Ann  ", "Bobby"}, "2"},
      {"names cut to 15", Game("1", "Ann") + Game("1", "Abcdefghijklmnopqrst") + Game("2", "x"),
       {"Ann            ", "Abcdefghijklmno"}, "2"},
      {"single board", Game("1", "Kro") + Game("1", "Pair2"), {"Kro  ", "Pair2"}, "1"},
      {"boards 01 and 02", Game("01", "Kro") + Game("01", "Ann") + Game("02", "Kro"),
       {"Kro", "Ann"}, "02"},
      {"boards 13 and 14", Game("13", "Kro") + Game("14", "Kro"), {"Kro"}, "14"},
      {"begins with board 2", Game("2", "Kro") + Game("2", "Ann"), {}, "2"},
      {"empty file", "", {}, ""},
      {"board 21 is not board 2", Game("1", "A") + Game("21", "B") + Game("2", "C"),
       {"A", "B"}, "2"},
  };
  for (const Case& c : cases) {
    WriteFile("r.pbn", c.bytes);
    TagScanner scanner;
    scanner.Open("r.pbn");
    Text boardText;
    EXPECT_EQ(BuildRoster(scanner, boardText, "r.pbn"), c.roster) << c.name;
    EXPECT_EQ(boardText, c.boardText) << c.name;
    // A file with content must leave the scanner short of its end, even when it holds a single
    // board.
    if (!c.bytes.empty()) {
      EXPECT_FALSE(scanner.AtEnd()) << c.name;
    }
  }
}

TEST(BuildRosterTest, MoreThan100PlayersStopsWithStatus1) {
  ScratchDir dir;
  std::string bytes;
  for (int i = 0; i < 101; ++i) bytes += Game("1", "P" + std::to_string(i));
  WriteFile("many.pbn", bytes + Game("2", "P0"));
  TagScanner scanner;
  scanner.Open("many.pbn");
  Text boardText;
  try {
    BuildRoster(scanner, boardText, "many.pbn");
    FAIL() << "no stop";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), 1);
    EXPECT_NE(std::string(error.what()).find("many.pbn"), std::string::npos);
  }
  // Cutting at the last "[Event" drops P100 and leaves P0 to P99, exactly the 100 allowed.
  WriteFile("hundred.pbn", bytes.substr(0, bytes.rfind("[Event")) + Game("2", "P0"));
  // The same scanner is used again, so Open must work whatever state the exception left it in.
  scanner.Open("hundred.pbn");
  EXPECT_EQ(BuildRoster(scanner, boardText, "hundred.pbn").size(), 100u);
}

}  // namespace
}  // namespace krokit
