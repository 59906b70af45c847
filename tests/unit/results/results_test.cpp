
/*
 * Tests how PBN games and a listing of scores become matchpoints, standings and a report, from
 * single steps up to the built program. The table tests write a listing to a scratch directory,
 * load it into a HeldListing and hand a cursor over it, with a ResultsRun, to the function under
 * test, which leaves its results in that run. The line tests fill a run by hand and compare the
 * text built from it. The program tests put input files in a scratch directory, run the program
 * there and judge it by exit status, console output and results.res.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "results/listing.h"
#include "results/scorefolder.h"
#include "results/standings.h"
#include "results/run.h"
#include "tests/unit/scratch.h"

namespace krokit::results {
namespace {

using testing::ReadFile;
using testing::ScratchDir;
using testing::WriteFile;

// Ends every line with CR LF, the last one too; an empty vector gives an empty file.
std::string CrLf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Score column at 1, matchpoints at 7 (four wide).
const std::vector<std::string> kListing = {
    "Board - 01",
    "  620 12.0",
    "  450  9.0",
    "  420  6.5",
    "  420  6.0",
    "  170  3.0",
    "  -50  1.0",
    " -100  0.0",
    "Board - 07",
    "  650 10.0",
    "  400  4.0",
    "Board - 12",
    "  300  7.0",
    "Board - 20",
    "  420  8.0",
    "420    6.0",  // a field of 420 and two blanks reads as 0
    "- 420  2.0",
    "Board - 30",
    "  500 10.0",
    "      note",  // blank score field
    "  400  7.0",
    "  300  4.0",
    "      note",
    "  200  1.0",
    "Board - 40",
    "  300  5.0",
    "",
    "  200  3.0",
    "Board - 50",
    "  600  9.0",
    "  500  6.0",
    "  x",  // too short to be a result: the line after it takes its place
    "  400  3.0",
    "  300  1.0",
    "Board - 60",
    "  450  4.5",
    "  400  4.0",
    "Board - 99",
    "  300  5.0",
    "  100  2.0",  // the listing's last line
};

// Each case looks up one board and score in the listing above and checks the matchpoints and board
// number that ScoreBoard leaves in the run.
TEST(ScoreBoardTest, Table) {
  ScratchDir dir;
  WriteFile("club.txt", CrLf(kListing));
  struct Case {
    const char* name;
    const char* board;
    const char* score;
    // Matters only for a score that falls between two listed results: 420 on board 60 lies between
    // 4.5 and 4.0, so the average is 4.25.
    bool average;
    // Without the average, a score between two lines gets the number of results from the lower
    // line to the board's end, less one half. On board 1, 430 has 420, 420, 170, -50 and -100
    // below it: 5 - 0.5 = 4.5. On board 30, 450 has 400, 300 and 200 below it, the two notes not
    // counting: 2.5.
    double matchpoints;
    // Comes from the board text, not from the heading found: an empty text gives 0 though board 01
    // supplies the score.
    int boardNumber;
  } cases[] = {
      {"above every result: Top", "1", "700", false, 12, 1},
      {"equal to the second line", "1", "450", false, 9, 1},
      {"first equal line decides", "1", "420", false, 6.5, 1},
      {"between, no average: from the lower line down, less one half", "1", "430", false, 4.5, 1},
      {"between, average of the two lines", "60", "420", true, 4.25, 60},
      {"between, no average, the lower line ends its board", "7", "500", false, 0.5, 7},
      {"below every result", "1", "-200", false, 0, 1},
      {"board 7 is found under 07", "7", "400", false, 4, 7},
      {"board 12 without a leading 0", "12", "300", false, 7, 12},
      {"empty board text finds the first of 01 to 09", "", "420", false, 6.5, 0},
      {"board missing from the listing", "5", "420", false, 0, 5},
      {"field of two blanks and 420", "20", "420", false, 8, 20},
      {"field of 420 and two blanks reads 0", "20", "0", false, 6, 20},
      {"minus sign, blank, 420", "20", "-420", false, 2, 20},
      {"negative score text", "1", "-50", false, 1, 1},
      {"after a blank field the next line's own field", "30", "400", false, 7, 30},
      {"blank fields are no results when counting", "30", "450", false, 2.5, 30},
      {"an empty line is passed over", "40", "200", false, 3, 40},
      {"a short line gives way to the next when counting", "50", "550", false, 2.5, 50},
      {"the last line is compared: equal", "99", "100", false, 2, 99},
      {"the last line is compared: above it", "99", "200", false, 0.5, 99},
      {"below the last line", "99", "50", false, 0, 99},
      {"score text that is no number reads 0", "7", "P", false, 0, 7},
  };
  // A new run and cursor for each case, so that nothing carries over from the case before.
  for (const Case& c : cases) {
    ResultsRun run;
    // The value expected for a score above every listed result, as 700 on board 1.
    run.topValue = 12;
    run.averageFlag = c.average;
    HeldListing held;
    held.Load("club.txt");
    HeldListingCursor listing(held);
    ScoreBoard(run, listing, c.board, c.score);
    EXPECT_DOUBLE_EQ(run.boardMatchpoints, c.matchpoints) << c.name;
    EXPECT_EQ(run.boardNumber, c.boardNumber) << c.name;
  }
}

// The header ends at the first line that holds "oard - 1". "Board - 01" does not, so there the
// reading goes on and a later Top line replaces the earlier value. The number is read from the
// seventh character on: with only two blanks after Top, the 1 of 12 falls before it and 2 is read.
TEST(ReadListingHeaderTest, Table) {
  ScratchDir dir;
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    double top;  // before: 7, average set
    bool average;
  } cases[] = {
      {"Top, three blanks, 12", {"Club", "Top   12", "Board - 10"}, 12, false},
      {"two blanks give the field 2", {"Top  12", "Board - 1"}, 2, false},
      {"12 and blanks read 0; Average on that line is cut off",
       {"Top   12   Average", "Board - 1"}, 0, false},
      {"verage on its own line", {"Top   8", "Scores: Average", "Board - 1"}, 8, true},
      {"no Top keeps the earlier value; the flag is renewed", {"Board - 1"}, 7, false},
      {"lines after the first board heading are not read",
       {"Top   5", "Board - 10", "Top   9", "Average"}, 5, false},
      {"no line holds oard - 1: read to the end", {"Top   5", "Board - 01", "Top   9"}, 9, false},
      {"empty listing", {}, 7, false},
  };
  for (const Case& c : cases) {
    WriteFile("h.txt", CrLf(c.lines));
    ResultsRun run;
    // Both start values differ from the defaults a case might expect: 7 must survive when no Top
    // line is found, while the flag must drop to false unless the header sets it again.
    run.topValue = 7;
    run.averageFlag = true;
    HeldListing held;
    held.Load("h.txt");
    HeldListingCursor listing(held);
    ReadListingHeader(run, listing);
    EXPECT_DOUBLE_EQ(run.topValue, c.top) << c.name;
    EXPECT_EQ(run.averageFlag, c.average) << c.name;
  }
}

// Names carry their own padding blanks, which line up the columns; the expected texts depend on
// them.
TEST(StandingsTest, GameAndStandingsLines) {
  ResultsRun run;
  run.players[1] = {"Ann  ", 5.5};
  run.gameCounter = 1;
  run.record = 1;
  run.boardNumber = 7;
  run.scoreText = "420";
  run.boardMatchpoints = 5.5;
  run.contractText = "4S";
  run.declarerText = "S";
  run.lead = "HK";
  run.resultText = "10";
  auto gameLine = [&run] {
    LineBuilder line;
    BuildGameLine(line, run);
    return std::string(line.View());
  };
  EXPECT_EQ(gameLine(), "Ann   7  420  5.5 (4S played by S (HK) made 10)");
  // 4.25 is exact in binary, so it shows that halves round away from zero, to 4.3; rounding halves
  // to even would give 4.2.
  run.boardMatchpoints = 4.25;
  EXPECT_EQ(gameLine(), "Ann   7  420  4.3 (4S played by S (HK) made 10)");

  // The average is the total over the board number: 112.5 / 2 = 56.25, written 56.3. Board number
  // 0 must give 0.0 and not a division by zero.
  auto standingsLine = [](const PlayerRecord& record, std::int16_t boardNumber) {
    LineBuilder line;
    BuildStandingsLine(line, record.name,
                       {0, record.total, AverageOf(record.total, boardNumber), 0});
    return std::string(line.View());
  };
  EXPECT_EQ(standingsLine({"Ann  ", 5.5}, 1), "                Ann    5.5 (5.5)");
  EXPECT_EQ(standingsLine({"Bobby", 112.5}, 2), "                Bobby  112.5 (56.3)");
  // No board scored yet, or a board text that is no number.
  EXPECT_EQ(standingsLine({"Ann  ", 5.5}, 0), "                Ann    5.5 (0.0)");
}

// The whole program on a directory of bad or odd input: it must end normally
// within the time limit and leave every input as it was.
std::string Random(unsigned seed, std::size_t size, const std::vector<std::string>& pieces) {
  // The seeds are fixed and the standard defines the sequence of mt19937, so a failing input comes
  // back on the next run.
  std::mt19937 generator(seed);
  std::string bytes;
  while (bytes.size() < size) {
    // Four of the possible picks stand for one raw byte. With 10 pieces that is 4 picks in 14;
    // with no pieces every pick is a byte and the length is exactly size. Otherwise the last piece
    // may run past size.
    unsigned pick = generator() % (pieces.size() + 4);
    if (pick < pieces.size()) bytes += pieces[pick];
    else bytes += static_cast<char>(generator() % 256);
  }
  return bytes;
}

// Runs the program in the given directory and returns its exit status; the callers then read
// console.out, console.err and results.res from there.
int RunResultsIn(const std::string& directory) {
  return testing::RunBuiltProgram("results", {}, testing::kNullDevice, "console.out",
                                  "console.err", directory);
}

// Status 0, or 1 after a note that says why the report is wrong.
void ExpectNormalEnd(int status, const std::string& what) {
  // Status 1 passes only if the error output begins with a note, so a failure without a stated
  // reason is caught.
  const std::string notes = ReadFile("console.err");
  EXPECT_TRUE(status == 0 || (status == 1 && notes.find("results: note: ") == 0))
      << what << ": status " << status << ": " << notes;
}

// One game with South's name, a North-South score and the lead HK. It has no contract, declarer or
// result tag, which is why the report lines expected further down show blanks in those places.
std::string Game(const std::string& board, const std::string& south, const std::string& score) {
  return "[Board \"" + board + "\"]\r\n[South \"" + south + "\"]\r\n[Score \"NS " + score +
         "\"]\r\n[Play \"W\"]\r\nHK\r\n\r\n";
}

TEST(ResultsRunTest, BadInputEndsWithAReportAndLeavesInputsAlone) {
  const std::string listing = CrLf({"Top   4", "Board - 01", "  420  4.0", "Board - 02", "  100  2.0"});
  // Several pieces are tags cut off in the middle, so that random joins give unclosed quotes and
  // brackets as well as whole tags.
  const std::vector<std::string> pieces = {"[Board \"1\"]", "[Board \"2\"]", "[South \"", "[Play",
                                           "[Score \"NS ", "[Event", "\r\n", "\"]", "S", "B"};
  std::string hundred, long_names, no_boards;
  // The same 100 names play both boards. A standings block with a line for each player follows
  // each board, hence 200 lines.
  for (int i = 1; i <= 100; ++i) hundred += Game("1", "Member" + std::to_string(i), "420");
  for (int i = 1; i <= 100; ++i) hundred += Game("2", "Member" + std::to_string(i), "100");
  long_names = Game("1", "Abcdefghijklmnopqrst", "420") + Game("1", "Bo", "420") +
               Game("2", "Abcdefghijklmnopqrst", "100") + Game("2", "Bo", "100");
  // Without Board tags the two games count as one board: one block, two lines.
  no_boards = "[South \"Ann\"]\r\n[Play \"W\"]\r\nHK\r\n[South \"Bob\"]\r\n[Play \"W\"]\r\nD2\r\n";
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    int standingsLines;  // lines of the standings blocks, -1 when not checked
  } cases[] = {
      {"empty PBN file", {{"a.pbn", ""}, {"a.txt", listing}}, 0},
      {"empty listing", {{"a.pbn", Game("1", "Ann", "420")}, {"a.txt", ""}}, 1},
      {"random bytes", {{"r.pbn", Random(1, 20000, {})}, {"r.txt", Random(2, 5000, {})}}, -1},
      {"random tag pieces", {{"t.pbn", Random(3, 20000, pieces)}, {"t.txt", listing}}, -1},
      {"more tag pieces", {{"u.pbn", Random(4, 20000, pieces)}, {"u.txt", Random(5, 900, pieces)}},
       -1},
      {"listing without any board heading",
       {{"a.pbn", Game("1", "Ann", "420")}, {"a.txt", CrLf({"Top   4", "no boards"})}}, 1},
      {"PBN file without Board tags", {{"a.pbn", no_boards}, {"a.txt", listing}}, 2},
      {"names of 20 characters", {{"a.pbn", long_names}, {"a.txt", listing}}, 4},
      {"100 players", {{"a.pbn", hundred}, {"a.txt", listing}}, 200},
      {"lone LF line ends", {{"a.pbn", "[Board \"1\"]\n[South \"Ann\"]\n[Play \"W\"]\nHK\n"},
                             {"a.txt", "Board - 01\n  420  4.0\n"}}, 1},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    for (const auto& [name, bytes] : c.files) WriteFile(name, bytes);
    ExpectNormalEnd(RunResultsIn(dir.path()), c.name);
    for (const auto& [name, bytes] : c.files) EXPECT_EQ(ReadFile(name), bytes) << c.name << " " << name;
    const std::string report = ReadFile("results.res");
    EXPECT_EQ(report.substr(report.size() - 2), "\r\n") << c.name;
    // Standings lines are known by their 16 leading blanks. Each match starts at the CR LF before
    // such a line, and the step of one keeps the next search from finding the same place again.
    if (c.standingsLines >= 0) {
      int lines = 0;
      for (std::size_t at = 0; (at = report.find("\r\n" + std::string(16, ' '), at)) !=
                               std::string::npos;
           ++at)
        ++lines;
      EXPECT_EQ(lines, c.standingsLines) << c.name;
    }
  }
}

// Works on a copy of each real file, and is skipped where the machine has none.
TEST(ResultsRunTest, RealPbnFiles) {
  const std::string folder = testing::RealPbnFolder();
  const std::vector<std::string> names = testing::RealPbnNames();
  if (names.empty()) GTEST_SKIP() << testing::NoRealPbnFiles();
  for (const std::string& name : names) {
    ScratchDir dir;
    const std::string bytes = ReadFile(folder + "/" + name);
    WriteFile("game.pbn", bytes);
    // Shares its stem with game.pbn, which makes it that file's listing. It holds board 1 only, so
    // other boards of a real file have no results here.
    WriteFile("game.txt", CrLf({"Top   10", "Board - 01", "  420  5.0", "  -50  1.0"}));
    ExpectNormalEnd(RunResultsIn(dir.path()), name);
    EXPECT_EQ(ReadFile("game.pbn"), bytes) << name;
    EXPECT_NE(ReadFile("console.out").find("Done.Good Kro Bridge with Ub's files."),
              std::string::npos)
        << name;
  }
}

}  // namespace
}  // namespace krokit::results

namespace krokit::results {
namespace {

// Files from other programs: the listing that stands in for a missing one, a
// board that does not keep to the players of board 1.
TEST(ResultsRunTest, ListingFallbackAndRosterTable) {
  const std::string listing = CrLf({"Top   4", "Board - 01", "  420  4.0", "  100  2.0", "Board - 02",
                                    "  100  4.0", "  -50  1.0"});
  const std::string twoBoards = Game("1", "Ann", "420") + Game("1", "Bob", "100") +
                                Game("2", "Ann", "100") + Game("2", "Bob", "-50");
  // Ann misses board 2. Bob gets 2.0 for 100 on board 1 and 4.0 for 100 on board 2, in total 6.0
  // and on average 3.0; Ann keeps 4.0, which over two boards is 2.0.
  const std::string bobOnly = Game("1", "Ann", "420") + Game("1", "Bob", "100") + Game("2", "Bob", "100");
  struct Case {
    const char* name;
    // In the first case keys.txt sorts before night.txt, so taking simply the first text file
    // would fail.
    std::map<std::string, std::string> files;
    // A replaced or missing listing is only noted and ends with 0; a board that does not fit the
    // roster ends with 1.
    int status;
    std::vector<std::string> reportLines;
    std::string note;
  } cases[] = {
      {"a text file without a board heading is passed over",
       {{"a.pbn", twoBoards}, {"keys.txt", "F1 help\r\n"}, {"night.txt", listing}}, 0,
       {"file a.pbn analysed with file night.txt", "Ann 1  420  4.0 ( played by  (HK) made )"},
       "results: note: a.pbn is scored against night.txt: there is no listing a.txt\n"},
      {"no text file holds a board heading", {{"a.pbn", twoBoards}, {"keys.txt", "F1 help\r\n"}}, 0,
       {"file a.pbn analysed with file a.txt", "Ann 1  420  0.0 ( played by  (HK) made )"},
       "results: note: a.pbn: there is no listing a.txt, and no *.txt here holds a board heading "
       "(\"Board - \"): its boards score 0\n"
       "results: note: a.pbn: boards 1, 2 are not in the listing a.txt and scored 0\n"},
      {"a board without Ann's game gives Bob his own",
       {{"a.pbn", bobOnly}, {"a.txt", listing}}, 1,
       {"Bob 2  100  4.0 ( played by  (HK) made )", "                Bob  6.0 (3.0)",
        "                Ann  4.0 (2.0)"},
       "results: note: a.pbn: board 2 does not match the players of the first board (1 game for 2 "
       "players; \"Ann\" has no game): each game counts for the player its South tag names; a game "
       "of nobody in the roster is written but counts for nobody\n"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    for (const auto& [name, bytes] : c.files) WriteFile(name, bytes);
    EXPECT_EQ(RunResultsIn(dir.path()), c.status) << c.name;
    const std::string report = ReadFile("results.res");
    // The line ends on both sides make the whole line match, not just a part of a longer one.
    for (const std::string& line : c.reportLines)
      EXPECT_NE(report.find("\r\n" + line + "\r\n"), std::string::npos) << c.name << ": " << line << "\n" << report;
    // Compares the entire error output, so an extra note fails the case as well.
    EXPECT_EQ(ReadFile("console.err"), c.note) << c.name;
  }
}

}  // namespace
}  // namespace krokit::results
