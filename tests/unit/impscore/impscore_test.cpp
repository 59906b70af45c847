
/*
 * Tests IMP scoring from the single difference up to whole report files. The lower tests fill an
 * ImpScoreRun by hand and cross-compare one board. The scan tests write a small PBN file into a
 * scratch folder, take it through StartUp, Scan and EndOfInput in that order, and compare the
 * report text. The last part generates files from a fixed seed and runs each through both the
 * program's reader and a byte-by-byte reader, expecting equal results.
 */
#include <gtest/gtest.h>

#include <random>

#include "common/base/runerror.h"
#include "impscore/run.h"
#include "tests/unit/scratch.h"
#include "tests/oracle/scan_every_byte.h"

namespace krokit::impscore {
namespace {

using testing::ReadFile;
using testing::ScratchDir;
using testing::WriteFile;

// Each bound is the smallest difference worth that many IMPs: 20 gives 1 while 19 still gives 0,
// and from 4000 on the result stays at 24. Checking the negated values as well keeps the scale
// symmetric, which is what makes the IMPs of a board sum to zero.
TEST(ImpsForDifferenceTest, EveryBoundOfTheScale) {
  const int bounds[] = {20,   50,   90,   130,  170,  220,  270,  320,  370,  430,  500,  600,
                        750,  900,  1100, 1300, 1500, 1750, 2000, 2250, 2500, 3000, 3500, 4000};
  EXPECT_EQ(ImpsForDifference(0), 0);
  for (int imps = 1; imps <= 24; ++imps) {
    const int bound = bounds[imps - 1];
    EXPECT_EQ(ImpsForDifference(bound), imps) << bound;
    EXPECT_EQ(ImpsForDifference(bound - 1), imps - 1) << bound - 1;
    EXPECT_EQ(ImpsForDifference(-bound), -imps) << -bound;
    EXPECT_EQ(ImpsForDifference(-(bound - 1)), -(imps - 1)) << -(bound - 1);
  }
  EXPECT_EQ(ImpsForDifference(10000), 24);
  // Two 16-bit scores can lie 65535 apart, so the difference has to be held in an int; 16 bits
  // would wrap it.
  EXPECT_EQ(ImpsForDifference(32767 - (-32768)), 24);
  EXPECT_EQ(ImpsForDifference(-32768 - 32767), -24);
}

// Players are counted from 1, so score k goes to place k + 1 and place 0 is left alone. A score
// must lie between -32768 and 32767, or the cast changes it.
void SetScores(ImpScoreRun& run, const std::vector<int>& scores) {
  run.rosterSize = static_cast<int>(scores.size());
  for (std::size_t k = 0; k < scores.size(); ++k)
    run.players[k + 1].boardScore = static_cast<std::int16_t>(scores[k]);
}

// Each player is compared with every other, and the total grows by the average over the opponents.
// With 420, 450 and -50, the first player loses 1 IMP for a difference of 30 and wins 10 for 470,
// giving 9, and 9 / 2 is 4.5. A lone player has no opponents to divide by, so the total must stay
// 0.
TEST(CrossImpBoardTest, Table) {
  struct Case {
    const char* name;
    std::vector<int> scores;
    std::vector<int> boardImps;
    std::vector<double> totals;
  } cases[] = {
      {"worked example", {420, 450, -50}, {9, 12, -21}, {4.5, 6.0, -10.5}},
      {"equal scores", {420, 420}, {0, 0}, {0, 0}},
      {"extreme scores", {32767, -32768}, {24, -24}, {24, -24}},
      {"a lone player keeps a total of 0", {620}, {0}, {0}},
      {"empty table", {}, {}, {}},
  };
  for (const Case& c : cases) {
    ImpScoreRun run;
    SetScores(run, c.scores);
    CrossImpBoard(run);
    int sum = 0;
    for (std::size_t k = 0; k < c.scores.size(); ++k) {
      EXPECT_EQ(run.players[k + 1].boardImps, c.boardImps[k]) << c.name << " player " << k + 1;
      EXPECT_DOUBLE_EQ(run.players[k + 1].total, c.totals[k]) << c.name << " player " << k + 1;
      EXPECT_EQ(run.players[k + 1].boardScore, c.scores[k]) << c.name << " scores stay";
      sum += run.players[k + 1].boardImps;
    }
    EXPECT_EQ(sum, 0) << c.name;
    // Catches a result written one place past the last player.
    EXPECT_EQ(run.players[c.scores.size() + 1].total, 0) << c.name << " beyond the roster";
  }
}

TEST(CrossImpBoardTest, HundredPlayersSumToZero) {
  std::vector<int> scores;
  // Even places get 32767 and odd places run from -32768 up to -23262 (k = 98), so a high and a
  // low score always differ by far more than 4000 and give the full 24 IMPs.
  for (int k = 0; k < kMaxPlayers; ++k) scores.push_back(k % 2 ? 32767 : -32768 + 97 * k);
  ImpScoreRun run;
  SetScores(run, scores);
  CrossImpBoard(run);
  int sum = 0;
  for (int k = 1; k <= kMaxPlayers; ++k) sum += run.players[static_cast<std::size_t>(k)].boardImps;
  EXPECT_EQ(sum, 0);
  EXPECT_EQ(run.players[2].boardImps, 50 * 24);  // 50 others far below, 49 level with it
}

// The last three characters give way to "imp", whatever they are, and the dot before them stays. A
// name of three characters or fewer leaves nothing in front, so the result is plain "imp".
TEST(ReportNameForTest, Table) {
  const char* cases[][2] = {
      {"club.pbn", "club.imp"}, {"c:\\games\\GAME.PBN", "c:\\games\\GAME.imp"},
      {"abc", "imp"},           {"ab", "imp"},
      {"", "imp"},              {"notes.txt.bak", "notes.txt.imp"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReportNameFor(c[0]), c[1]) << c[0];
}

// One game of board 1 with the tags given (each a whole tag line), a play line "HK".
std::string Game(const std::string& tags, const std::string& board = "1",
                 const std::string& south = "Kro") {
  // The given tags stand between the South tag and the Play tag, so they belong to this game and
  // are read before its play section.
  return "[Event \"x\"]\r\n[Board \"" + board + "\"]\r\n[South \"" + south + "\"]\r\n" + tags +
         "[Play \"W\"]\r\nHK D2\r\n*\r\n\r\n";
}

// Scans `bytes` as t.pbn to its end.
struct ScanResult {
  bool right;  // no note said the report is wrong
  Text scoreText;
  Text lead;
  Text boardText;
  std::string report;
};

// Runs the three steps in the order they need. The texts are copied from the run before
// EndOfInput, so they show what the scan left for the last game, while the report is read only
// after EndOfInput has finished it.
ScanResult ScanBytes(const std::string& bytes) {
  WriteFile("t.pbn", bytes);
  ImpScoreRun run;
  StartUp(run, "t.pbn");
  Scan(run);
  ScanResult result{true, run.scoreText, run.lead, run.boardText, ""};
  result.right = EndOfInput(run);
  result.report = ReadFile("t.imp");
  return result;
}

// The captured score is seen from South's side. An EW score changes sign, and without a side the
// declarer decides: N or S, even as "^S" or " n ", keeps the sign, and anything else, an empty
// declarer included, turns it. A turned negative score carries a plus sign, as in "+50", and zero
// has no sign.
TEST(ScoreCaptureTest, Table) {
  ScratchDir dir;
  // A value keeps five characters and drops inner blanks, so -14300 becomes -1430 and "4 2"
  // becomes 42. Where the score is worked out from the contract, 1N with 7 tricks gives 40 + 50 =
  // 90, and a vulnerable 4S with 10 tricks gives 120 + 500 = 620, negative for East. A passed
  // contract gives 0 even beside a Score tag.
  struct Case {
    const char* tags;
    const char* score;
  } cases[] = {
      {"[Score \"NS 420\"]\r\n", "420"},
      {"[Score \"EW 420\"]\r\n", "-420"},
      {"[Score \"EW -50\"]\r\n", "+50"},
      {"[Score \"EW +50\"]\r\n", "-50"},
      {"[Score \"EW 0\"]\r\n", "0"},
      {"[Declarer \"W\"]\r\n[Score \"0\"]\r\n", "0"},
      {"[Declarer \"^S\"]\r\n[Score \"420\"]\r\n", "420"},
      {"[Declarer \" n \"]\r\n[Score \"-50\"]\r\n", "-50"},
      {"[Declarer \"S\"]\r\n[Score \"420\"]\r\n", "420"},
      {"[Declarer \"N\"]\r\n[Score \"-100\"]\r\n", "-100"},
      {"[Declarer \"E\"]\r\n[Score \"420\"]\r\n", "-420"},
      {"[Declarer \"W\"]\r\n[Score \"-50\"]\r\n", "+50"},
      {"[Declarer \"\"]\r\n[Score \"110\"]\r\n", "-110"},
      {"[Score \"NS -14300\"]\r\n", "-1430"},
      {"[Score \"NS 4 2\"]\r\n", "42"},
      {"[Scoring \"IMP\"]\r\n[Score \"NS 620\"]\r\n", "620"},
      // Tags whose names begin like Score are other tags.
      {"[Declarer \"S\"]\r\n[Score \"NS 620\"]\r\n[Scoring \"IMP\"]\r\n", "620"},
      {"[ScoreIMP \"3\"]\r\n[OptimumScore \"NS 600\"]\r\n[ScoreRubberHistory \"1\"]\r\n"
       "[Score \"EW 100\"]\r\n[ScoreTable \"x\"]\r\n", "-100"},
      // No Score tag, or one without a number: by the laws, 0 when they cannot tell.
      {"[Score \"\"]\r\n", "0"},
      {"[Score \"-\"]\r\n[Vulnerable \"None\"]\r\n[Declarer \"S\"]\r\n[Contract \"1N\"]\r\n[Result \"7\"]\r\n", "90"},
      {"[Declarer \"E\"]\r\n[Scoring \"IMP\"]\r\n", "0"},
      {"[Vulnerable \"EW\"]\r\n[Declarer \"E\"]\r\n[Contract \"4S\"]\r\n[Result \"10\"]\r\n", "-620"},
      {"[Contract \"Pass\"]\r\n[Score \"NS 420\"]\r\n", "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScanBytes(Game(c.tags)).scoreText, c.score) << c.tags;
}

TEST(ScanTest, PassedOutGameLeavesTheNextLineToTheScan) {
  ScratchDir dir;
  // No play section: the Board tag of the next game follows the Play tag's line.
  const std::string passed =
      "[Board \"1\"]\r\n[South \"Kro\"]\r\n[Contract \"Pass\"]\r\n[Play \"-\"]\r\n";
  const std::string next =
      "[Board \"2\"]\r\n[South \"Kro\"]\r\n[Contract \"1NT\"]\r\n[Score \"NS 90\"]\r\n[Play \"W\"]\r\nS2\r\n";
  // If the scan took the line after the Play tag as cards here, it would swallow the Board tag and
  // the second game would not be reported as board 2. The lead of the passed-out game shows as
  // "--", and with one player the totals stay 0.0.
  ScanResult result = ScanBytes(passed + next);
  EXPECT_TRUE(result.right);
  EXPECT_EQ(result.boardText, "2");
  EXPECT_EQ(result.lead, "S2");
  EXPECT_EQ(result.report,
            "\r\nnil\r\n\r\n       Kro's Results\r\n\r\n"
            "Kro 1  0   (Pass played by  (--) made )\r\n"
            "\r\n                Kro  0  0.0\r\n\r\nBoard 2\r\n"
            "Kro 2  90   (1NT played by  (S2) made )\r\n"
            "\r\n                Kro  0  0.0\r\n");
}

// A game is all its own tags, scored once the next game begins, with or without
// a Play tag; the Score after the play section is its own.
TEST(ScanTest, GamesAreScoredWhole) {
  ScratchDir dir;
  // The Score tag stands after the play section on purpose: scoring at the Play tag would miss the
  // 420. The second game has no Play tag, so only the end of the file closes it.
  const std::string first = "[Event \"x\"]\n[Board \"1\"]\n[South \"Kro\"]\n[Contract \"4S\"]\n"
                            "[Auction \"N\"]\n1S Pass 4S AP\n[Play \"W\"]\nD3 DA\n*\n"
                            "[Score \"NS 420\"]\n\n";
  const std::string second = "[Event \"x\"]\n[Board \"1\"]\n[South \"Ann\"]\n"
                             "[Contract \"Pass\"]\n[Auction \"N\"]\nAP\n\n";
  for (const std::string& lineEnd : {std::string("\n"), std::string("\r\n")}) {
    std::string bytes;
    // Rewrites each line feed as the line end under test. The expected report is the same for
    // both, with its own CR LF line ends.
    for (char c : first + second) bytes += c == '\n' ? lineEnd : std::string(1, c);
    const ScanResult result = ScanBytes(bytes);
    EXPECT_TRUE(result.right);
    // 420 against 0 falls in the step from 370 to 429, so Kro wins 9 IMPs and Ann loses 9. With a
    // single opponent the average equals the board's IMPs.
    EXPECT_EQ(result.report,
              "\r\nEvent \"x\"\r\n\r\n\r\n"
              "Kro 1  420   (4S played by  (D3) made )\r\n"
              "Ann 1  0   (Pass played by  (--) made )\r\n"
              "\r\n                Kro  9  9.0\r\n                Ann  -9  -9.0\r\n")
        << lineEnd.size();
  }
}

// A board that does not keep to the players of board 1: each game goes to the
// player its South tag names, the board's games are compared with each other, a
// stranger's game counts for nobody and a player without a game is left out.
TEST(ScanTest, BoardOffTheRoster) {
  ScratchDir dir;
  auto score = [](const char* value) { return "[Score \"NS " + std::string(value) + "\"]\r\n"; };
  // Board 1 sets the roster and the totals 4.5, 6.0 and -10.5. On board 2 Bob beats Ann by 450 (10
  // IMPs) and Zed by 300 (7), so he gets 17, averages 8.5 and reaches 14.5. Ann gets -10 and -4,
  // averages -7 and ends at -2.5. Zed serves as an opponent but has no standings row, and Carl
  // keeps his total.
  const std::string bytes = Game(score("420"), "1", "Ann") + Game(score("450"), "1", "Bob") +
                            Game(score("-50"), "1", "Carl") + Game(score("400"), "2", "Bob") +
                            Game(score("-50"), "2", "Ann") + Game(score("100"), "2", "Zed");
  const ScanResult result = ScanBytes(bytes);
  EXPECT_FALSE(result.right);
  // If the report has no board 2, find returns npos and substr throws, which fails the test.
  const std::string board2 = result.report.substr(result.report.find("Board 2"));
  EXPECT_EQ(board2,
            "Board 2\r\n"
            "Bob  2  400   ( played by  (HK) made )\r\n"
            "Ann  2  -50   ( played by  (HK) made )\r\n"
            "Zed  2  100   ( played by  (HK) made )\r\n"
            "\r\n                Bob   17  14.5\r\n                Ann   -14  -2.5\r\n"
            "                Carl  0  -10.5\r\n");
}

TEST(ScanTest, HeadingAndEventRules) {
  ScratchDir dir;
  struct Case {
    const char* name;
    std::string bytes;
    std::string heading;  // what the report holds before its first game line
  } cases[] = {
      {"only the first Event tag",
       "[Event \"A\"]\r\n[Board \"1\"]\r\n[South \"Kro\"]\r\n[Play \"W\"]\r\nHK\r\n"
       "[Event \"B\"]\r\n[Board \"2\"]\r\n[South \"Kro\"]\r\n",
       "\r\nEvent \"A\"\r\n\r\n       Kro's Results\r\n\r\n"},
      {"a South tag before any Event tag shows nil",
       "[Board \"1\"]\r\n[South \"Kro\"]\r\n[Event \"A\"]\r\n",
       "\r\nnil\r\n\r\n       Kro's Results\r\n\r\n"},
      {"no heading when the first board is not 1", "[Board \"01\"]\r\n[South \"Kro\"]\r\n", ""},
  };
  for (const Case& c : cases) {
    const std::string report = ScanBytes(c.bytes + "[Play \"W\"]\r\nHK\r\n").report;
    // The search for "Kro " with a blank passes over "Kro's Results" in the heading and stops at
    // the first game line.
    EXPECT_EQ(report.substr(0, report.find("Kro ")), c.heading) << c.name;
  }
}

// The lead is a field of two characters filled up with blanks, so a file cut after "H" gives "H "
// and one cut inside the Play tag gives two blanks. The game still counts, and the run still ends
// as right.
TEST(ScanTest, FileEndingInsideThePlayLineStillRecordsTheGame) {
  ScratchDir dir;
  struct Case {
    const char* tail;
    const char* lead;
  } cases[] = {{"[Play \"W", "  "}, {"[Play \"W\"]\r\nH", "H "}, {"[Play \"W\"]\r\nHK", "HK"}};
  for (const Case& c : cases) {
    ScanResult result = ScanBytes("[Board \"1\"]\r\n[South \"Kro\"]\r\n[Score \"NS 50\"]\r\n" +
                                  std::string(c.tail));
    EXPECT_TRUE(result.right) << c.tail;
    EXPECT_EQ(result.lead, c.lead) << c.tail;
    EXPECT_NE(result.report.find("Kro 1  50   ( played by  (" + std::string(c.lead) + ") made )"),
              std::string::npos)
        << c.tail;
  }
}

// Whatever the bytes, a run ends with a report or a run-time error, never a crash.
void RunOn(const std::string& name) {
  // Only a RunError with code 1 is accepted; another kind of exception leaves this function and
  // fails the calling test. The result of EndOfInput is ignored, since damaged input may well give
  // a report that is not right.
  try {
    ImpScoreRun run;
    StartUp(run, name);
    Scan(run);
    EndOfInput(run);
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), 1) << name << ": " << error.what();
  }
}

TEST(RobustnessTest, RandomBytesAndExtremeScores) {
  ScratchDir dir;
  // The fixed seed gives the same files on each run, so a failing round can be repeated.
  std::mt19937 random(20240314);
  // Even rounds draw from this alphabet, whose brackets, quotes and tag letters make near-tags
  // likely, and odd rounds use arbitrary bytes. The length runs from 0 to 599, so an empty file
  // can occur too.
  const std::string alphabet = "[]\"\r\nBEDCRPS oaclyutrn0123456789-NSEW";
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    const int length = static_cast<int>(random() % 600);
    for (int i = 0; i < length; ++i)
      bytes += round % 2 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
    WriteFile("r.pbn", bytes);
    RunOn("r.pbn");
  }
  // Half the players at 32767, half at -3276 (a Score value keeps five characters).
  std::string many;
  for (int board = 1; board <= 2; ++board)
    for (int k = 0; k < kMaxPlayers; ++k)
      many += Game(k % 2 ? "[Score \"NS 32767\"]\r\n" : "[Declarer \"S\"]\r\n[Score \"-32768\"]\r\n",
                   std::to_string(board), "P" + std::to_string(k));
  WriteFile("many.pbn", many);
  RunOn("many.pbn");
  const std::string report = ReadFile("many.imp");
  EXPECT_NE(report.find("\r\nBoard 2\r\n"), std::string::npos);
  // Each high player beats 50 low ones by 24, which makes 1200 on a board. Divided by 99 opponents
  // that is about 12.12, and two boards add up to 24.2.
  EXPECT_NE(report.find("\r\n                P1   1200  24.2\r\n"), std::string::npos);
  EXPECT_NE(report.find("\r\n                P0   -1200  -24.2\r\n"), std::string::npos);
}

TEST(RobustnessTest, RealFiles) {
  const std::string folder = testing::RealPbnFolder();
  const std::vector<std::string> names = testing::RealPbnNames();
  if (names.empty()) GTEST_SKIP() << testing::NoRealPbnFiles();
  ScratchDir dir;
  for (const std::string& name : names) {
    // Works on a copy under one fixed name, so the report is written next to the copy and not
    // among the real files. The trace below then tells which real file failed.
    WriteFile("real.pbn", ReadFile(folder + "/" + name));
    SCOPED_TRACE(name);
    RunOn("real.pbn");
  }
}

}  // namespace
}  // namespace krokit::impscore

namespace krokit::impscore {
namespace {

// The program's scan against the described one, a step at every byte: on generated
// files (odd tags, passed-out games, Score tags with and without a side, a game
// without its Play tag, a file cut off) the report, the console and the outcome
// must come out the same.
std::string GeneratedImpFile(std::mt19937& random) {
  // Gives a number from 0 to n - 1, so n must be above zero. Drawing from the caller's generator
  // by reference makes successive files differ while the whole series stays repeatable.
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  static const char* const pieces[] = {"B", "Boar", "S", "Sout", "Scor", "E", "Even", "[",
                                       "]", "\"", "\r\n", "P", "Play", "Decl", "Cont", "D"};
  const int boards = below(12) + 1;
  const int players = below(4) + 1;
  std::string text = "% PBN\r\n";
  for (int board = 1; board <= boards; ++board) {
    for (int p = 0; p < players; ++p) {
      if (below(3) == 0) text += "[Event \"Night " + std::to_string(below(9)) + "\"]\r\n";
      // About one game in eight gets a board number from 0 to 29 instead of the current one, which
      // puts games out of board order.
      text += "[Board \"" + std::to_string(below(8) == 0 ? below(30) : board) + "\"]\r\n";
      text += "[South \"Player" + std::to_string(p) + "\"]\r\n";
      text += "[Declarer \"" + std::string(1, "NESW"[below(4)]) + "\"]\r\n";
      text += below(6) == 0 ? "[Contract \"Pass\"]\r\n" : "[Contract \"4S\"]\r\n";
      text += "[Result \"" + std::to_string(below(14)) + "\"]\r\n";
      // A quarter of the games have a score without a side, a quarter an EW score, and half an NS
      // score that may be negative.
      switch (below(4)) {
        case 0: text += "[Score \"" + std::to_string(below(2000) - 1000) + "\"]\r\n"; break;
        case 1: text += "[Score \"EW " + std::to_string(below(1500)) + "\"]\r\n"; break;
        default: text += "[Score \"NS " + std::to_string(below(1500) - 200) + "\"]\r\n";
      }
      if (below(40) != 0) text += "[Play \"W\"]\r\nHK SA D2 C3\r\nS4 S5 D6 C7\r\n*\r\n\r\n";
      // Adds up to nine loose tag fragments after some games, so broken or half-written tags meet
      // the next game's first tag. The bound of 16 must match the number of pieces.
      if (below(5) == 0)
        for (int i = below(10); i > 0; --i) text += pieces[below(16)];
    }
  }
  // Cuts off up to 49 bytes. The header and one game are already longer than that, so the
  // subtraction cannot wrap.
  if (below(6) == 0) text.resize(text.size() - static_cast<std::size_t>(below(50)));
  return text;
}

// Everything a run shows to the outside, kept apart so that a mismatch tells which part differs.
// After a run-time error, completed stays false and error holds the code and the message.
struct ImpOutcome {
  std::string report, console, error;
  bool completed = false;
};

// Both variants share StartUp and EndOfInput and differ only in the reader that supplies the
// games, so a difference in outcome comes from the scanning.
ImpOutcome RunImpScore(bool described, const std::string& name = "g.pbn") {
  ImpOutcome outcome;
  ::testing::internal::CaptureStdout();
  try {
    ImpScoreRun run;
    StartUp(run, name);
    if (described) {
      oracle::EveryByteGameReader games(run.pbn);
      ScanGames(run, games);
    } else {
      Scan(run);
    }
    outcome.completed = EndOfInput(run);
  } catch (const RunError& error) {
    outcome.error = std::to_string(error.code()) + " " + error.what();
  }
  // Stands after the catch so that the capture also ends when the run stopped with a RunError.
  outcome.console = ::testing::internal::GetCapturedStdout();
  const std::string report = ReportNameFor(name);
  outcome.report = ReadFile(report);
  // Removes the report once it is read, so the next run under the same name cannot pass off an old
  // report as its own.
  std::remove(report.c_str());
  return outcome;
}

// The error is compared first, as it explains later differences. A failed ASSERT leaves only this
// function, so the caller's loop goes on to the next file.
void ExpectSame(const ImpOutcome& program, const ImpOutcome& described, const std::string& what) {
  ASSERT_EQ(program.error, described.error) << what;
  ASSERT_EQ(program.completed, described.completed) << what;
  ASSERT_EQ(program.console, described.console) << what;
  ASSERT_EQ(program.report, described.report) << what;
}

TEST(ImpOracleTest, GeneratedFiles) {
  ScratchDir dir;
  std::mt19937 random(4242);
  for (int round = 0; round < 300; ++round) {
    WriteFile("g.pbn", GeneratedImpFile(random));
    // C++ does not fix which of the two runs comes first. Either order works, because each run
    // reads the same input, ends its own capture and deletes its own report.
    ExpectSame(RunImpScore(false), RunImpScore(true), "round " + std::to_string(round));
  }
}

TEST(ImpOracleTest, RealFiles) {
  const std::string folder = testing::RealPbnFolder();
  const std::vector<std::string> names = testing::RealPbnNames();
  if (names.empty()) GTEST_SKIP() << testing::NoRealPbnFiles();
  for (const std::string& name : names) {
    // A new scratch folder for each file keeps leftovers of one comparison out of the next.
    ScratchDir dir;
    WriteFile("real.pbn", ReadFile(folder + "/" + name));
    ExpectSame(RunImpScore(false, "real.pbn"), RunImpScore(true, "real.pbn"), name);
  }
}

}  // namespace
}  // namespace krokit::impscore
