// The program (each listing held with its headings sorted, the folder listed
// once, the scan passing over bytes that start no test) against results as
// described (the listing read from its start for every game, a step for every
// byte): on generated directories and on real files the whole report, the
// console and the error must come out the same both ways.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/dos/dosfs.h"
#include "common/base/runerror.h"
#include "results/heldlisting.h"
#include "results/scorefolder.h"
#include "results/standings.h"
#include "results/run.h"
#include "tests/unit/scratch.h"
#include "tests/oracle/results_oracle.h"

namespace krokit::results {
namespace {

using testing::ReadFile;
using testing::ScratchDir;
using testing::WriteFile;

TEST(HeldListingTest, FirstHeadingIsTheFirstLineHoldingTheKey) {
  ScratchDir dir;
  WriteFile("club.txt",
            "Top   9\r\n"                         // 0
            "see Board - 07 below\r\n"            // 1: a key inside a line
            "  Board - 12\r\n"                    // 2
            "Board - 3 and Board - 05\r\n"        // 3: two headings in one line
            "Board - 07\r\n"                      // 4: a later 07
            "Board - 120\r\n"                     // 5
            "Board - \r\n"                        // 6: no number at all
            "\x1a" "Board - 99\r\n");             // after a Ctrl-Z: not in the listing
  HeldListing listing;
  listing.Load("club.txt");
  EXPECT_EQ(listing.LineCount(), 7u);
  const std::size_t none = listing.LineCount();
  struct Case {
    const char* rest;
    std::size_t line;
  } cases[] = {
      {"07", 1}, {"12", 2}, {"120", 5}, {"1", 2}, {"3", 3}, {"05", 3}, {"0", 1},
      {"", 1},   {"99", none}, {"08", none}, {"1200", none}, {"07 below", 1}, {"07 belowx", none},
  };
  for (const Case& c : cases) EXPECT_EQ(listing.FirstHeading(c.rest), c.line) << c.rest;
  // The answer kept for the last query does not leak into the next one.
  EXPECT_EQ(listing.FirstHeading("12"), 2u);
  EXPECT_EQ(listing.FirstHeading("120"), 5u);
  EXPECT_EQ(listing.FirstHeading("120"), 5u);
  EXPECT_EQ(listing.FirstHeading("0"), 1u);
}

// A directory of PBN files and listings drawn from one seed.
class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  void WriteDirectory() {
    const int files = Below(3) + 1;
    for (int f = 0; f < files; ++f) {
      const std::string stem(1, static_cast<char>('a' + f));
      // Names in other cases: a listing is found without regard to case, the
      // exact spelling first.
      WriteFile(stem + (OneIn(4) ? ".PBN" : ".pbn"), PbnFile());
      if (f == 0 || Below(3) != 0) WriteFile(stem + (OneIn(3) ? ".TXT" : ".txt"), Listing());
      if (OneIn(5)) WriteFile(std::string(1, static_cast<char>('A' + f)) + ".Txt", Listing());
    }
  }

 private:
  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  bool OneIn(int n) { return Below(n) == 0; }

  std::string BoardText() {
    static const char* const odd[] = {"", "0", "01", "1x", "7 ", "123", "12"};
    if (OneIn(8)) return odd[Below(7)];
    return std::to_string(Below(boards_) + 1);
  }

  std::string Score() {
    static const int common[] = {420, 450, 400, -50, -100, 140, 0, 620};
    if (OneIn(4)) return std::to_string(Below(2000) - 1000);
    return std::to_string(common[Below(8)]);
  }

  std::string LineEnd() {
    if (OneIn(30)) return "\n";
    if (OneIn(40)) return "\r";
    return "\r\n";
  }

  // The key as a listing writes it: a "0" before a one-digit number.
  static std::string Label(const std::string& board) {
    return board.size() < 2 ? "0" + board : board;
  }

  std::string ResultLine(int column) {
    std::string indent(static_cast<std::size_t>(column - 1), ' ');
    if (OneIn(25)) indent = indent.substr(0, indent.size() / 2);  // out of its column
    char matchpoints[16];
    std::snprintf(matchpoints, sizeof matchpoints, "%4.1f", Below(241) / 10.0);
    std::string field;
    switch (Below(14)) {
      case 0: field = "     "; break;
      case 1: field = "- " + Score().substr(0, 3); break;
      case 2: field = Score() + "  "; break;
      case 3: return OneIn(2) ? std::string() : "  x";
      case 4: return indent + "Boardroom note";
      default: {
        char number[16];
        std::snprintf(number, sizeof number, "%5s", Score().c_str());
        field = number;
      }
    }
    return indent + field + " " + matchpoints + (OneIn(6) ? "   NS 3  EW 9" : "");
  }

  std::string Listing() {
    std::string text;
    auto line = [&](const std::string& value) { text += value + LineEnd(); };
    if (OneIn(10)) return OneIn(2) ? "" : "Top   5";  // short listings
    line("Club Pairs");
    if (!OneIn(5)) line("Top" + std::string(static_cast<std::size_t>(Below(2) + 2), ' ') +
                        std::to_string(Below(30) + 1));
    if (OneIn(3)) line("Between results: average");
    const int headings = Below(boards_ + 3);
    for (int h = 0; h < headings; ++h) {
      int column = Below(6) + 1;  // where the key starts
      const std::string lead(static_cast<std::size_t>(column - 1), ' ');
      const std::string label = Label(OneIn(3) ? BoardText() : std::to_string(h + 1));
      switch (Below(12)) {
        case 0: line("see Board - " + label + " below"); column = 5; break;
        case 1: line(lead + "Board - " + label + " and Board - " + Label(BoardText())); break;
        case 2: line(lead + "Board - "); break;
        default: line(lead + "Board - " + label);
      }
      const int results = Below(9);
      for (int r = 0; r < results; ++r) line(ResultLine(column));
    }
    if (OneIn(8)) text += std::string(300, 'w') + "Board - 02" + LineEnd();  // cut at 255
    if (OneIn(8)) text += "\x1a" "Board - 01\r\n  999 99.0\r\n";
    if (OneIn(4) && !text.empty()) text.pop_back();  // no line end after the last line
    return text;
  }

  std::string Game(const std::string& board, const std::string& south) {
    std::string game;
    if (OneIn(6)) game += "[Event \"Night " + std::to_string(Below(9)) + "\"]\r\n";
    game += "[Board \"" + board + "\"]\r\n[South \"" + south + "\"]\r\n";
    // A game without a Declarer tag keeps the one before, across pieces too.
    if (!OneIn(8)) game += "[Declarer \"" + std::string(1, "NESW"[Below(4)]) + "\"]\r\n";
    game += "[Contract \"" + std::to_string(Below(7) + 1) + "S\"]\r\n";
    game += "[Result \"" + std::to_string(Below(14)) + "\"]\r\n";
    if (OneIn(10)) game += "[Scoring \"MP\"]\r\n";
    if (!OneIn(12))
      game += "[Score \"" + std::string(OneIn(2) ? "NS " : "EW ") + Score() + "\"]\r\n";
    game += "[Play \"W\"]\r\nHK SA D2 C3\r\nS4 S5 D6 C7\r\n*\r\n\r\n";
    if (OneIn(5)) {
      // Pieces of tags and initials in odd places.
      static const char* const pieces[] = {"B", "Boar", "S", "Sout", "Scor", "E", "Even", "[",
                                           "]", "\"", "\r\n", "x", "P", "Play", "Resu", "D"};
      for (int i = Below(12); i > 0; --i) game += pieces[Below(16)];
    }
    return game;
  }

  std::string PbnFile() {
    boards_ = Below(40) + 1;
    const int players = Below(4) + 1;
    std::string text = "% PBN\r\n[Event \"Club\"]\r\n";
    for (int board = 1; board <= boards_; ++board) {
      const std::string boardText = OneIn(10) ? BoardText() : std::to_string(board);
      for (int p = 0; p < players; ++p) text += Game(boardText, "Player" + std::to_string(p));
    }
    if (OneIn(6)) text.resize(text.size() - static_cast<std::size_t>(Below(60)));  // cut off
    return text;
  }

  std::mt19937 random_;
  int boards_ = 10;
};

struct Outcome {
  std::string report;
  std::string console;
  std::string error;
};

// The whole run, as main does it, or as described.
Outcome RunResults(bool described) {
  Outcome outcome;
  ::testing::internal::CaptureStdout();
  try {
    ResultsRun run;
    run.report.Create("results.res");
    if (described) oracle::ScoreFolderAsDescribed(run);
    else {
      ListFolder(run);
      ScoreFolder(run);
    }
    WriteStandings(run);
    run.report.Close();
  } catch (const RunError& error) {
    outcome.error = std::to_string(error.code()) + " " + error.what();
  }
  std::fflush(stdout);
  outcome.console = ::testing::internal::GetCapturedStdout();
  outcome.report = ReadFile("results.res");
  std::remove("results.res");
  return outcome;
}

void ExpectSame(const Outcome& program, const Outcome& described, const std::string& what) {
  ASSERT_EQ(program.error, described.error) << what;
  ASSERT_EQ(program.console, described.console) << what;
  ASSERT_EQ(program.report, described.report) << what;
}

TEST(ResultsOracleTest, GeneratedDirectories) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    ScratchDir dir;
    Generator(seed).WriteDirectory();
    ExpectSame(RunResults(false), RunResults(true), "seed " + std::to_string(seed));
  }
}

// Real files with a generated listing.
TEST(ResultsOracleTest, RealFiles) {
  const std::string folder = testing::RealPbnFolder();
  const std::vector<std::string> names = testing::RealPbnNames();
  if (names.empty()) GTEST_SKIP() << testing::NoRealPbnFiles();
  unsigned seed = 1;
  for (const std::string& name : names) {
    ScratchDir dir;
    Generator(seed++).WriteDirectory();
    for (const std::string& generated : ListFiles("", "*.pbn")) std::remove(generated.c_str());
    testing::WriteFile("real.pbn", testing::ReadFile(folder + "/" + name));
    ExpectSame(RunResults(false), RunResults(true), name);
  }
}

}  // namespace
}  // namespace krokit::results
