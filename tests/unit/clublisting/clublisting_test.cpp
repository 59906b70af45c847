#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clublisting/run.h"
#include "common/base/runerror.h"
#include "results/heldlisting.h"
#include "results/listing.h"
#include "results/run.h"
#include "tests/unit/scratch.h"

namespace krokit {
namespace {

using clublisting::ClubListingRun;
using clublisting::ListedBoard;
using clublisting::ListedResult;
using results::HeldListing;
using results::HeldListingCursor;
using results::ListingScore;
using testing::ReadFile;
using testing::ScratchDir;
using testing::WriteFile;

// The run of clublisting on `club` in the current folder, its listing "club.txt".
// Empty when the run stops; `stop` then holds why.
std::vector<ListedBoard> RunOn(const std::string& club, const std::string& section = "",
                               std::string* stop = nullptr) {
  WriteFile("club.pbn", club);
  ClubListingRun run;
  run.inputName = "club.pbn";
  run.listingName = "club.txt";
  run.sectionAsked = !section.empty();
  run.section = section;
  try {
    clublisting::ClubListing(run);
  } catch (const RunError& error) {
    if (stop) *stop = error.what();
    return {};
  }
  return run.boards;
}

// Reads the listing back as results does and holds what results gives a robot
// score against it: a listed score its line's matchpoints, a score between two
// the mean of theirs (the listing asks for the average), one above all the top,
// one below all 0.
void HoldReadBack(const std::string& listingName, const std::vector<ListedBoard>& boards,
                  const std::string& what) {
  HeldListing held;
  held.Load(listingName);
  ListingScore run;
  HeldListingCursor header(held);
  ReadListingHeader(run, header);
  EXPECT_TRUE(run.averageFlag) << what;
  for (const ListedBoard& board : boards) {
    const std::vector<ListedResult>& results = board.results;
    const auto scored = [&](int score) {
      run.boardMatchpoints = 0;
      HeldListingCursor cursor(held);
      EXPECT_TRUE(ScoreBoard(run, cursor, std::to_string(board.board), std::to_string(score)))
          << what << " board " << board.board;
      return run.boardMatchpoints;
    };
    for (std::size_t i = 0; i < results.size(); ++i) {
      // The first line of a score decides: equal scores have equal matchpoints.
      if (i > 0 && results[i - 1].score == results[i].score) continue;
      EXPECT_DOUBLE_EQ(scored(results[i].score), results[i].matchpoints)
          << what << " board " << board.board << " score " << results[i].score;
      if (i > 0 && results[i - 1].score - results[i].score >= 2) {
        const int between = results[i].score + (results[i - 1].score - results[i].score) / 2;
        EXPECT_DOUBLE_EQ(scored(between), (results[i - 1].matchpoints + results[i].matchpoints) / 2)
            << what << " board " << board.board << " score " << between;
      }
    }
    EXPECT_DOUBLE_EQ(scored(results.front().score + 10), run.topValue) << what;
    EXPECT_DOUBLE_EQ(scored(results.back().score - 10), 0) << what;
  }
}

std::string Game(const std::string& board, const std::string& vulnerable,
                 const std::string& columns, const std::vector<std::string>& rows,
                 const std::string& more = "") {
  std::string game = "[Board \"" + board + "\"]\r\n[Vulnerable \"" +
                     vulnerable + "\"]\r\n" + more + "[ScoreTable \"" + columns + "\"]\r\n";
  for (const std::string& row : rows) game += row + "\r\n";
  return game + "\r\n";
}

// Scores and matchpoints per board as the listing holds them: "420 10|400 8".
std::string Shown(const std::vector<ListedBoard>& boards) {
  std::string shown;
  for (const ListedBoard& board : boards) {
    shown += std::to_string(board.board) + ":";
    for (const ListedResult& result : board.results) {
      char matchpoints[16];
      std::snprintf(matchpoints, sizeof matchpoints, "%g", result.matchpoints);
      shown += " " + std::to_string(result.score) + "/" + matchpoints;
    }
    shown += "\n";
  }
  return shown;
}

TEST(ClubListingTest, ScoresAndMatchpoints) {
  const std::string kScored = "PairId_NS\\2R;PairId_EW\\2R;Contract\\4L;Declarer\\1R;Result\\2R;"
                              "Score_NS\\5R;Score_EW\\5R;MP_NS\\4R";
  struct Case {
    const char* name;
    std::string club;
    const char* section;
    std::string boards;
  } cases[] = {
      {"the club's scores and matchpoints, one and a half a comparison",
       Game("1", "None", kScored,
            {" 1  2 4S   S 10  420    -  2.5", " 3  4 4S   N  9    -   50  0.0",
             " 5  6 3NT  N 10  430    -  4.0", " 7  8 4S   S 10  420    -  2.5",
             " 9 10 -    -  -    -    -    -", "11 12 4S   S 10  A60    -  3.0",
             "13 14 2S   S  9  140    -  1.0"}),
       "", "1: 430/4 420/2.5 420/2.5 140/1 -50/0\n"},
      {"scores computed where the table has none, with the laws and the board's vulnerability",
       Game("2", "NS", "PairId_NS;PairId_EW;Contract;Declarer;Result",
            {"1 2 4S S 10", "3 4 4Sx E 9", "5 6 PASS N -", "7 8 3NT N 8", "9 10 6H S 12"}) +
           Game("03", "Both", "Contract;Declarer;Result", {"1NT W 7", "2Cxx N 8", "7NT S 13"}),
       "", "2: 1430/8 620/6 100/4 0/2 -100/0\n3: 2220/4 760/2 -90/0\n"},
      {"matchpoints computed where some rows lack the club's",
       Game("4", "EW", "Score_NS;MP_NS", {"420 4", "170 -", "-50 0"}), "",
       "4: 420/4 170/2 -50/0\n"},
      {"sections together without --section", 
       Game("5", "None", "Section;Score_NS;MP_NS", {"A 420 2", "A 170 0", "B 400 2", "B 100 0"}),
       "", "5: 420/6 400/4 170/2 100/0\n"},
      {"one section asked", 
       Game("5", "None", "Section;Score_NS;MP_NS", {"A 420 2", "A 170 0", "B 400 2", "B 100 0"}),
       "B", "5: 400/2 100/0\n"},
      {"a table in IMPs", Game("6", "None", "Score_NS;IMP_NS", {"420 3.5", "450 4", "-50 -8"}), "",
       "6: 450/4 420/2 -50/0\n"},
      {"a row standing for several equal results",
       Game("10", "None", "Score_NS;Multiplicity", {"420 3", "400 -", "170 0", "90 x"}), "",
       "10: 420/4 420/4 420/4 400/0\n"},
      {"a board without a table and one whose rows are all unusable",
       "[Board \"7\"]\r\n\r\n" + Game("8", "None", "Score_NS", {"-", "A50"}) +
           Game("9", "None", "Score_NS", {"110"}),
       "", "9: 110/0\n"},
      {"a board in two games, a table in each: matchpointed across both",
       Game("11", "None", "Score_NS;MP_NS", {"420 4", "170 2", "-50 0"}) +
           Game("11", "None", "Score_NS;MP_NS", {"450 4", "400 2", "100 0"}),
       "", "11: 450/10 420/8 400/6 170/4 100/2 -50/0\n"},
      {"a table repeated in each game of its board: its results once",
       Game("13", "None", "Score_NS;MP_NS", {"420 2", "170 0"}) +
           Game("13", "None", "Score_NS;MP_NS", {"420 2", "170 0"}),
       "", "13: 420/2 170/0\n"},
      {"a passed-out board written AP", Game("12", "None", "Contract;Declarer;Result",
                                                {"AP - -", "1N N 7"}),
       "", "12: 90/2 0/0\n"},
  };
  for (const Case& c : cases) {
    ScratchDir scratch;
    const std::vector<ListedBoard> boards = RunOn(c.club, c.section);
    EXPECT_EQ(Shown(boards), c.boards) << c.name;
    HoldReadBack("club.txt", boards, c.name);
  }
}

// Tables in the shapes club programs export, each listing as worked out by hand
// and read back through results.
TEST(ClubListingTest, ExportShapes) {
  struct Case {
    const char* name;
    std::string club;
    std::string boards;
  } cases[] = {
      {"Score_EW only, columns in another order, with widths and sort prefixes",
       Game("1", "None", "Result\\2R;+Score_EW\\5R;Contract\\4L;-PairId_NS\\2R",
            {"10  -420 4S    1", " 9    50 4S    2", " 8   100 4Sx   3"}),
       "1: 420/4 -50/2 -100/0\n"},
      {"Score_NS and Score_EW with \"-\" in one, quoted numbers",
       Game("2", "None", "PairId_NS;Score_NS;Score_EW",
            {"1 \"420\" -", "2 - \"50\"", "3 \"0\" \"-\""}),
       "2: 420/4 0/2 -50/0\n"},
      {"the club's MP_NS and MP_EW, one and a half a comparison",
       Game("3", "None", "Score_NS;MP_NS;MP_EW", {"420 2 0", "170 1 1", "-50 0 2"}),
       "3: 420/2 170/1 -50/0\n"},
      {"Percentage_NS only: matchpoints from the scores",
       Game("4", "None", "Score_NS;Percentage_NS", {"420 100", "140 0"}), "4: 420/2 140/0\n"},
      {"names with blanks in quotes, Table and Round",
       Game("5", "None", "Table;Round;Names_NS;Score_NS",
            {"1 1 \"Ann Li - Bo Wu\" 620", "2 1 \"Cy Ho - Di Ma\" 600"}),
       "5: 620/2 600/0\n"},
      {"CR line ends, board \"01\", \"#\" values, a TotalScoreTable beside the last table",
       "[Event \"Club\"]\r[Board \"01\"]\r[Vulnerable \"None\"]\r[ScoreTable \"Score_NS\"]\r"
       "420\r-50\r\r[Event \"#\"]\r[Board \"2\"]\r[Vulnerable \"#\"]\r[ScoreTable \"#\"]\r"
       "100\r90\r[TotalScoreTable \"Rank;PairId;TotalScoreMP\"]\r1 3 99\r2 1 12\r",
       "1: 420/2 -50/0\n2: 100/2 90/0\n"},
      {"a table ended by commentary, then by the next tag",
       "[Board \"6\"]\n[Vulnerable \"None\"]\n[ScoreTable \"Score_NS\"]\n420\n170\n"
       "{ 100 a note\n 90 }\n[Auction \"N\"]\n1S Pass\n",
       "6: 420/2 170/0\n"},
      {"scores computed with the spellings of Vulnerable, Declarer and Contract",
       Game("7", "Love", "Contract;Declarer;Result", {"3NTX ^S 9", "4Sxx N 10", "5D* E 10"}) +
           Game("8", "E-W ", "Contract;Declarer;Result", {"4S E 10", "1N S 8"}) +
           Game("9", "All", "Contract;Declarer;Result", {"2C W 7", "PASS - -"}) +
           Game("11", "-", "Contract;Declarer;Result", {"4H N 10", "4H N 9"}),
       "7: 880/4 550/2 100/0\n8: 120/2 -620/0\n9: 100/2 0/0\n11: 420/2 -50/0\n"},
  };
  for (const Case& c : cases) {
    ScratchDir scratch;
    const std::vector<ListedBoard> boards = RunOn(c.club);
    EXPECT_EQ(Shown(boards), c.boards) << c.name;
    HoldReadBack("club.txt", boards, c.name);
  }
}

TEST(ClubListingTest, StopsWriteNothing) {
  struct Case {
    const char* name;
    std::string club;
    const char* section;
    std::string stop;
  } cases[] = {
      {"no ScoreTable", "[Board \"1\"]\r\n% [ScoreTable \"A\"]\r\n", "",
       "club.pbn: it holds no ScoreTable; no listing written."},
      {"no usable result", Game("1", "None", "Score_NS", {"-"}), "",
       "club.pbn: no board has a usable result; no listing written."},
      {"no Section column", Game("1", "None", "Score_NS", {"420"}), "A",
       "club.pbn: its ScoreTables have no Section column; no listing written."},
      {"no such section", Game("1", "None", "Section;Score_NS", {"A 420"}), "B",
       "club.pbn: no board has a result of section B; no listing written."},
      {"only a column list that cannot be read", Game("1", "None", "Score_NS\\x", {"420"}), "",
       "club.pbn: no board has a usable result; no listing written."},
  };
  for (const Case& c : cases) {
    ScratchDir scratch;
    WriteFile("club.txt", "old listing");
    std::string stop;
    EXPECT_TRUE(RunOn(c.club, c.section, &stop).empty()) << c.name;
    EXPECT_EQ(stop, c.stop) << c.name;
    EXPECT_EQ(ReadFile("club.txt"), "old listing") << c.name;
    EXPECT_FALSE(testing::Exists("_Club.tx_")) << c.name;
  }
}

TEST(ClubListingTest, ListingNames) {
  EXPECT_EQ(clublisting::ListingNameFor("club.pbn"), "club.txt");
  EXPECT_EQ(clublisting::ListingNameFor("CLUB.PBN"), "CLUB.txt");
  EXPECT_EQ(clublisting::ListingNameFor("c:\\games\\tue.pbn"), "c:\\games\\tue.txt");
  EXPECT_EQ(clublisting::ListingNameFor("a.b/evening"), "a.b/evening.txt");
  EXPECT_EQ(clublisting::ListingNameFor("x.y.pbn"), "x.y.txt");
}

// The header names the top of most boards and asks for the average between two
// results; a board's heading has its number in two digits at least; the score
// stands in the five characters under the heading, the matchpoints four wide six
// right of it; nothing from the file that results would read as a heading, a
// top or the average rule reaches the listing.
TEST(ClubListingTest, Layout) {
  ScratchDir scratch;
  const std::string club =
      Game("1", "None", "PairId_NS;PairId_EW;Contract;Declarer;Result;Score_NS;MP_NS",
           {"1 2 4S S 10 420 3.75", "Board Top 3NT N 9 -7600 0.25"}, "[Event \"Top Pairs\"]\r\n") +
      Game("12", "None", "Score_NS;MP_NS", {"100 1", "90 0"}) +
      Game("13", "None", "Score_NS;MP_NS", {"100 1", "90 0"});
  RunOn(club);
  EXPECT_EQ(ReadFile("club.txt"),
            "Matchpoints, Top   1.0\r\n"
            "Between two results: the average of their matchpoints\r\n"
            "\r\n"
            "Board - 01\r\n"
            "  420 3.75  4S    S 10  NS 1 - EW 2\r\n"
            "-7600 0.25  3NT   N  9\r\n"
            "\r\n"
            "Board - 12\r\n"
            "  100  1.0\r\n"
            "   90  0.0\r\n"
            "\r\n"
            "Board - 13\r\n"
            "  100  1.0\r\n"
            "   90  0.0\r\n");
}

// results takes a board's first heading that holds its key, and "Board - 10" is
// held by "Board - 104": board 10, which has no result, still reads as missing.
TEST(ClubListingTest, BoardsBeyond99ShadowNoOther) {
  ScratchDir scratch;
  const std::vector<ListedBoard> boards =
      RunOn(Game("9", "None", "Score_NS", {"420", "170"}) + "[Board \"10\"]\r\n\r\n" +
            Game("104", "None", "Score_NS", {"100", "90"}));
  ASSERT_EQ(boards.size(), 2u);
  HoldReadBack("club.txt", boards, "boards 9 and 104");
  HeldListing held;
  held.Load("club.txt");
  ListingScore run;
  HeldListingCursor header(held);
  ReadListingHeader(run, header);
  for (const char* score : {"5000", "100", "95"}) {
    run.boardMatchpoints = 0;
    HeldListingCursor cursor(held);
    ScoreBoard(run, cursor, "10", score);
    EXPECT_EQ(run.boardMatchpoints, 0) << "board 10, score " << score;
  }
}

// The real club files: every board's listed results read back through results.
TEST(ClubListingTest, RealClubFilesReadBack) {
  const std::vector<std::string> names = testing::RealPbnNames();
  if (names.empty()) GTEST_SKIP() << testing::NoRealPbnFiles();
  int listed = 0;
  for (const std::string& name : names) {
    const std::string club = ReadFile(testing::RealPbnFolder() + "/" + name);
    if (club.find("[ScoreTable ") == std::string::npos) continue;
    ScratchDir scratch;
    std::string stop;
    const std::vector<ListedBoard> boards = RunOn(club, "", &stop);
    ASSERT_FALSE(boards.empty()) << name << ": " << stop;
    HoldReadBack("club.txt", boards, name);
    ++listed;
  }
  EXPECT_GT(listed, 0);
}

}  // namespace
}  // namespace krokit
