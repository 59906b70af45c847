#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/base/runerror.h"
#include "mergeboards/run.h"
#include "tests/unit/realgames.h"
#include "tests/unit/scratch.h"

namespace krokit::mergeboards {
namespace {

using testing::Exists;
using testing::ReadFile;
using testing::ScratchDir;
using testing::WriteFile;

std::string Crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// A state working in the current directory on the input "in.pbn".
void PrepareState(MergeBoardsRun& state) {
  state.firstArgument = "in.pbn";
  state.resultName = "def.tmp";
  state.gameTextName = "tmp.tmp";
  state.fetchedName = "tmp2.tmp";
}

TEST(BoardNumberOfTest, Table) {
  struct Case {
    const char* line;
    int expected;
  } cases[] = {
      {"[Board \"12\"]", 12},   {"[Board \"01\"]", 1},     {"[Board \"$1F\"]", 31},
      {"[Board \"\"]", 0},      {"[Board \"3 \"]", 0},     {"[Board \"-2\"]", -2},
      {"[Board]", 0},           {"[Board \"7", 0},         {"x \"5\" y \"6\"", 5},
      {"{ Board \"4\" }", 4},
      // Wider than 16 bits, as the counter it is compared with.
      {"[Board \"32768\"]", 32768}, {"[Board \"99999\"]", 99999},
      {"[Board \"2147483647\"]", 2147483647}, {"[Board \"2147483648\"]", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BoardNumberOf(c.line), c.expected) << c.line;
}

// Reads `texts` game texts of a file holding `bytes` as a merge does: each scanned,
// then copied with its commentary dropped; gives each text as written, the lines
// handed to the board test, the flag after the last one and its last line.
struct Reading {
  std::vector<std::string> texts;
  std::vector<Text> tested;
  bool inCommentary;
  Text currentLine;
};

Reading ReadTexts(const std::string& bytes, int texts, bool inCommentary = false,
                  GameStart start = GameStart::kEvent) {
  WriteFile("src.pbn", bytes);
  TextReader source;
  source.Open("src.pbn");
  Reading reading;
  for (int i = 0; i < texts; ++i) {
    TextWriter target;
    target.Create("out.txt");
    const GameText text = ScanGameText(
        source, start, i == 0, [&reading](std::string_view line) { reading.tested.push_back(Text(line)); });
    // A Board-begun file's header may hold no line, and then there is nothing to copy.
    if (text.lines > 0) CopyGameText(source, text.offset, text.end, text.clean, inCommentary, target);
    inCommentary = FlagAfter(text.effect, inCommentary);
    source.Seek(text.lastLine);
    reading.currentLine = source.ReadLine();
    source.Seek(text.end);
    target.Close();
    reading.texts.push_back(ReadFile("out.txt"));
  }
  reading.inCommentary = inCommentary;
  return reading;
}

// The lines ended by LF alone, or by CR alone: no text is clean, so each goes line
// by line.
std::string EndedBy(const std::vector<std::string>& lines, const char* end) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}
std::string LfOnly(const std::vector<std::string>& lines) { return EndedBy(lines, "\n"); }

TEST(GameTextTest, CutsAtEventLinesAndDropsCommentary) {
  ScratchDir dir;
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> texts;
    std::vector<Text> tested;
  } cases[] = {
      {"through the next event line", {"h", "[Event \"a\"]", "[Board \"1\"]", "", "[Event \"b\"]", "x"},
       {Crlf({"h", "[Event \"a\"]"}), Crlf({"[Board \"1\"]", "", "[Event \"b\"]"}), Crlf({"x"})},
       {"[Board \"1\"]"}},
      {"look-alikes end no text and are no Board line",
       {"[Event \"a\"]", "[EventDate \"2026\"]", "%Font:Event \"Arial\"", "[BoardX \"3\"]", "y",
        "[Event\"#\"]"},
       {Crlf({"[Event \"a\"]"}),
        Crlf({"[EventDate \"2026\"]", "%Font:Event \"Arial\"", "[BoardX \"3\"]", "y", "[Event\"#\"]"})},
       {}},
      {"brace lines dropped with what lies between",
       {"a { one line } b", "c", "{", "d", "}", "e", "[Event \"x\"]"},
       {Crlf({"c", "e", "[Event \"x\"]"})}, {}},
      {"event line in commentary ends the text unwritten",
       {"a", "{ [Event \"x\"]", "[Board \"2\"] }", "b"},
       {Crlf({"a"}), Crlf({"b"})}, {"[Board \"2\"] }"}},
      {"at the end one empty line", {"[Event \"a\"]"},
       {Crlf({"[Event \"a\"]"}), Crlf({""}), Crlf({""})}, {}},
      {"commentary carries into the next text", {"a", "{", "[Event \"x\"]", "b", "}", "c"},
       {Crlf({"a"}), Crlf({"c"})}, {}},
  };
  for (const Case& c : cases) {
    for (const std::string& bytes : {Crlf(c.lines), LfOnly(c.lines), EndedBy(c.lines, "\r")}) {
      Reading reading = ReadTexts(bytes, static_cast<int>(c.texts.size()));
      EXPECT_EQ(reading.texts, c.texts) << c.name;
      EXPECT_EQ(reading.tested, c.tested) << c.name;
    }
  }
}

// Without Event tags a text begins at its own Board line and ends before the next.
TEST(GameTextTest, BoardBegunTextsKeepTheirBoardLine) {
  ScratchDir dir;
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> texts;
  } cases[] = {
      {"header, then a text per Board line",
       {"% h", "[Date \"1\"]", "[Board \"1\"]", "a", "", "[Date \"2\"]", "[Board \"2\"]", "b"},
       {Crlf({"% h", "[Date \"1\"]"}), Crlf({"[Board \"1\"]", "a", "", "[Date \"2\"]"}),
        Crlf({"[Board \"2\"]", "b"})}},
      {"no header", {"[Board \"1\"]", "{ c }", "a"}, {"", Crlf({"[Board \"1\"]", "a"})}},
  };
  for (const Case& c : cases) {
    for (const std::string& bytes : {Crlf(c.lines), LfOnly(c.lines), EndedBy(c.lines, "\r")}) {
      Reading reading = ReadTexts(bytes, static_cast<int>(c.texts.size()), false, GameStart::kBoard);
      EXPECT_EQ(reading.texts, c.texts) << c.name;
    }
  }
}

TEST(GameTextTest, CommentaryOpenBeforeTheTextDropsUpToTheClosingBrace) {
  ScratchDir dir;
  for (const std::string& bytes : {Crlf({"a", "b }", "c"}), LfOnly({"a", "b }", "c"})}) {
    Reading reading = ReadTexts(bytes, 1, /*inCommentary=*/true);
    EXPECT_EQ(reading.texts[0], Crlf({"c"}));
    EXPECT_FALSE(reading.inCommentary);
    EXPECT_EQ(reading.currentLine, "c");
  }
}

TEST(GameTextTest, LongLinesAreCut) {
  ScratchDir dir;
  Reading reading = ReadTexts(std::string(300, 'x') + "\r\n", 1);
  EXPECT_EQ(reading.texts[0], Crlf({std::string(255, 'x')}));
}

std::vector<std::string> Game(int board, const std::string& south) {
  return {"[Board \"" + std::to_string(board) + "\"]", "[South \"" + south + "\"]", ""};
}

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

// The result of one FetchBoard into an empty "def.tmp", with the current line after it.
std::pair<std::string, Text> Fetch(FetchMode mode, int board, const Text& lineBefore = "before") {
  MergeBoardsRun state;
  PrepareState(state);
  state.currentLine = lineBefore;
  state.result.Create(state.resultName);
  FetchBoard(state, mode, static_cast<Board>(board));
  state.result.Close();
  return {ReadFile("def.tmp"), state.currentLine};
}

TEST(FetchBoardTest, OneTextPerOtherFileInListingOrder) {
  ScratchDir dir;
  const std::string ea = "[Event \"A\"]", eb = "[Event \"B\"]";
  WriteFile("in.pbn", Crlf(Join({{"[Event \"in\"]"}, Game(1, "Kro")})));
  WriteFile("b.pbn", Crlf(Join({{eb}, Game(1, "Bert"), {eb}, Game(2, "Bert")})));
  WriteFile("A.pbn", Crlf(Join({{ea}, Game(1, "Anne"), {ea}, Game(2, "Anne"), {ea}, Game(3, "Anne")})));
  WriteFile("notes.txt", Crlf(Join({{ea}, Game(2, "Text")})));

  auto [inserted, afterInsert] = Fetch(FetchMode::kInsert, 2);
  EXPECT_EQ(inserted, Crlf(Join({Game(2, "Anne"), {ea}, Game(2, "Bert")})));
  EXPECT_EQ(afterInsert, "") << "the last line copied";

  auto [appended, afterAppend] = Fetch(FetchMode::kAppend, 1);
  EXPECT_EQ(appended, Crlf(Join({{"", "[Event\"#\"]"}, Game(1, "Anne"), {ea},
                                 {"", "[Event\"#\"]"}, Game(1, "Bert"), {eb}})));
  EXPECT_EQ(afterAppend, eb);
}

TEST(FetchBoardTest, FileWithoutTheBoardAddsNothingAndKeepsTheCurrentLine) {
  ScratchDir dir;
  WriteFile("in.pbn", "");
  WriteFile("a.pbn", Crlf(Join({{"[Event \"A\"]"}, Game(1, "Anne"), {"[Event \"A\"]"}, Game(3, "Anne")})));
  WriteFile("b.pbn", std::string("\x01\x1a") + "[Board \"2\"]");
  EXPECT_EQ(Fetch(FetchMode::kInsert, 2), std::make_pair(std::string(), Text("before")));
  // Board 0 is sought when a first game text has no Board line.
  EXPECT_EQ(Fetch(FetchMode::kAppend, 0), std::make_pair(std::string(), Text("before")));
}

TEST(FetchBoardTest, LastBoardLineDecidesAndCommentaryEndsWithItsFile) {
  ScratchDir dir;
  WriteFile("in.pbn", "");
  // a.pbn's board 1 game holds a Board tag of board 2 in a note after its own (a
  // note in words is no Board line), and leaves a commentary open: it hides nothing
  // of b.pbn, whose "}" closes none.
  WriteFile("a.pbn", Crlf({"[Event \"A\"]", "[Board \"1\"]", "{ as [Board \"2\"] }",
                           "{ Board \"3\" in words }", "x", "{ open",
                           "[Event \"A\"]", "[Board \"3\"]"}));
  WriteFile("b.pbn", Crlf({"[Event \"B\"]", "[Board \"2\"]", "shown", "closed }", "y", "[Event \"B\"]"}));
  EXPECT_EQ(Fetch(FetchMode::kInsert, 2).first,
            Crlf({"[Board \"1\"]", "x", "[Board \"2\"]", "shown", "closed }", "y", "[Event \"B\"]"}));
  EXPECT_EQ(Fetch(FetchMode::kInsert, 1).first, "") << "board 1 is no longer a.pbn's";
}

TEST(FetchBoardTest, InputSkippedByIdentityWhateverItsLetters) {
  ScratchDir dir;
  WriteFile("In.PBN", Crlf({"[Event \"in\"]", "[Board \"1\"]"}));
  ASSERT_TRUE(testing::LinkTo("In.PBN", "link.pbn"));
  WriteFile("other.pbn", Crlf({"[Event \"o\"]", "[Board \"1\"]"}));
  EXPECT_EQ(Fetch(FetchMode::kInsert, 1).first, Crlf({"[Board \"1\"]"}));
}

// Every (board, south) pair of a merged file, in order.
std::vector<std::pair<int, std::string>> GamesOf(const std::string& bytes) {
  std::vector<std::pair<int, std::string>> games;
  int board = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find("\r\n", at);
    std::string line = bytes.substr(at, end - at);
    if (line.rfind("[Board \"", 0) == 0) board = BoardNumberOf(line);
    if (line.rfind("[South \"", 0) == 0) games.emplace_back(board, line.substr(8, line.size() - 10));
    at = end == std::string::npos ? bytes.size() : end + 2;
  }
  return games;
}

std::string Table(int boards, const std::string& south, const std::string& event) {
  std::vector<std::string> lines;
  for (int board = 1; board <= boards; ++board) {
    lines.push_back("[Event \"" + event + "\"]");
    for (const std::string& line : Game(board, south)) lines.push_back(line);
  }
  return Crlf(lines);
}

TEST(MergeBoardsTest, TwoHundredBoardsWithFiveOtherFiles) {
  ScratchDir dir;
  testing::MakeDir("club");
  const std::vector<std::string> others = {"p1", "p2", "p3", "p4", "p5"};
  WriteFile("club/kro.pbn", Table(200, "Kro", "Club"));
  for (const std::string& other : others) WriteFile("club/" + other + ".pbn", Table(200, other, other));
  MergeBoards("club\\KRO.pbn");

  std::vector<std::pair<int, std::string>> expected;
  for (int board = 1; board <= 200; ++board) {
    expected.emplace_back(board, "Kro");
    for (const std::string& other : others) expected.emplace_back(board, other);
  }
  EXPECT_EQ(GamesOf(ReadFile("club/kro.pbn")), expected);
  EXPECT_FALSE(Exists("club/def.tmp") || Exists("club/tmp.tmp") || Exists("club/tmp2.tmp"));
  EXPECT_EQ(ReadFile("club/p3.pbn"), Table(200, "p3", "p3"));
}

// The board counter passes 32767 like any other number: the other file's games
// of the boards beyond it come after the input's, as all the others do.
TEST(MergeBoardsTest, BoardsBeyondSixteenBits) {
  ScratchDir dir;
  constexpr int kBoards = 32770;
  WriteFile("kro.pbn", Table(kBoards, "Kro", "Club"));
  WriteFile("wes.pbn", Table(kBoards, "Wes", "Wes"));
  MergeBoards("kro.pbn");
  const std::vector<std::pair<int, std::string>> games = GamesOf(ReadFile("kro.pbn"));
  ASSERT_EQ(games.size(), 2u * kBoards);
  for (int board = 32766; board <= kBoards; ++board) {
    const std::size_t at = 2 * static_cast<std::size_t>(board - 1);
    EXPECT_EQ(games[at], std::make_pair(board, std::string("Kro"))) << board;
    EXPECT_EQ(games[at + 1], std::make_pair(board, std::string("Wes"))) << board;
  }
}

TEST(MergeBoardsTest, BoardsOutOfOrderEnd) {
  ScratchDir dir;
  WriteFile("in.pbn", Crlf(Join({{"[Event \"in\"]"}, Game(3, "Kro"), {"[Event \"in\"]"}, Game(1, "Kro"),
                                 {"[Event \"in\"]"}, Game(2, "Kro")})));
  WriteFile("o.pbn", Table(3, "O", "o"));
  MergeBoards("in.pbn");
  // Each input game closes a board: 1, 2, 3 are fetched before the games 3, 1, 2;
  // board 4, sought at the end, is nowhere.
  std::vector<std::pair<int, std::string>> expected = {{1, "O"}, {3, "Kro"}, {2, "O"},
                                                       {1, "Kro"}, {3, "O"}, {2, "Kro"}};
  EXPECT_EQ(GamesOf(ReadFile("in.pbn")), expected);
}

// A run that must end: normally, or with the erasure of a temporary file never made.
int StatusOfMerge(const std::string& input) {
  try {
    MergeBoards(input);
  } catch (const RunError& error) {
    return error.code();
  }
  return 0;
}

TEST(MergeBoardsTest, EmptyFilesAndRandomBytesEnd) {
  ScratchDir dir;
  WriteFile("in.pbn", "");
  WriteFile("other.pbn", "");
  EXPECT_EQ(StatusOfMerge("in.pbn"), kFileNotFound);
  EXPECT_EQ(ReadFile("in.pbn"), "");

  std::mt19937 random(20261222);
  const std::string pieces[] = {"Event", "Board \"1\"", "Board \"2\"", "{", "}", "\r", "\n", "\x1a", "\""};
  for (int round = 0; round < 30; ++round) {
    for (const char* name : {"in.pbn", "a.pbn", "b.pbn"}) {
      std::string bytes;
      int length = static_cast<int>(random() % 400);
      for (int i = 0; i < length; ++i)
        bytes += random() % 3 == 0 ? pieces[random() % 9] : std::string(1, static_cast<char>(random()));
      WriteFile(name, bytes);
    }
    int status = StatusOfMerge("in.pbn");
    EXPECT_TRUE(status == 0 || status == kFileNotFound || status == kRunStopped)
        << "round " << round << ": " << status;
    std::remove("tmp.tmp");
    std::remove("tmp2.tmp");
  }
}

// Each real file as the input, beside the next one as the other file: merged, or
// refused when one file's games begin at Event tags and the other's at Board tags.
TEST(MergeBoardsTest, RealFilesEndOrAreRefusedWhenTheirGamesBeginAlike) {
  const std::string folder = testing::RealPbnFolder();
  const std::vector<std::string> names = testing::RealPbnNames();
  if (names.empty()) GTEST_SKIP() << testing::NoRealPbnFiles();
  for (std::size_t i = 0; i < names.size(); ++i) {
    ScratchDir dir;
    const std::string input = ReadFile(folder + "/" + names[i]);
    const std::string other = ReadFile(folder + "/" + names[(i + 1) % names.size()]);
    WriteFile("in.pbn", input);
    WriteFile("other.pbn", other);
    const std::string inputStart = testing::GamesOf(input).opening;
    const std::string otherStart = testing::GamesOf(other).opening;
    const bool mixed = inputStart != otherStart && !testing::GamesOf(input).games.empty() &&
                       !testing::GamesOf(other).games.empty();
    const int status = StatusOfMerge("in.pbn");
    if (mixed) {
      EXPECT_EQ(status, kRunStopped) << names[i];
      EXPECT_FALSE(Exists("def.tmp")) << names[i];
    } else {
      EXPECT_TRUE(status == 0 || status == kFileNotFound || status == kRunStopped)
          << names[i] << ": " << status;
    }
    if (status != 0) {
      EXPECT_EQ(ReadFile("in.pbn"), input) << names[i];
    }
    EXPECT_EQ(ReadFile("other.pbn"), other) << names[i];
  }
}

// The games of a real file as the merge copies them: commentary left out, the flag
// running from the file's start (`fromStart`) or from the first game's text (the
// input's header is copied whole), trailing empty lines trimmed, and in an
// Event-begun file without their Event line, which the merge hands on to the game
// after. Games that keep no line are left out.
std::vector<std::string> Bodies(const testing::RealGames& read, bool fromStart) {
  bool inCommentary = false;
  const auto kept = [&inCommentary](const std::string& line) {
    if (line.find('{') != std::string::npos) inCommentary = true;
    const bool keep = !inCommentary;
    if (line.find('}') != std::string::npos) inCommentary = false;
    return keep;
  };
  if (fromStart)
    for (const std::string& line : read.header) kept(line);
  const bool eventBegun = read.opening == "Event";
  std::vector<std::string> bodies;
  for (std::size_t game = 0; game < read.games.size(); ++game) {
    std::vector<std::string> lines;
    for (std::size_t n = 0; n < read.games[game].size(); ++n) {
      const std::string& line = read.games[game][n];
      // The input's first Event line ends its header.
      const bool keep = (!fromStart && eventBegun && game == 0 && n == 0) || kept(line);
      if (keep && !(eventBegun && n == 0)) lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::string body;
    for (const std::string& line : lines) body += line + "\n";
    bodies.push_back(body);
  }
  return bodies;
}

// A real file merged with a copy of itself, as another table's file. Where its
// boards run 1, 2, 3, ... (one or more games each): every board's games, then the
// copy's first game of that board, each game whole, with its own board number (a
// file without Event tags keeps every Board line with its game). Any other merge
// that ends keeps every game of the input whole among its games.
TEST(MergeBoardsTest, RealFilesMergedWithTheirCopyKeepEveryGameWhole) {
  const std::string folder = testing::RealPbnFolder();
  const std::vector<std::string> names = testing::RealPbnNames();
  if (names.empty()) GTEST_SKIP() << testing::NoRealPbnFiles();
  int merged = 0;
  for (const std::string& name : names) {
    const std::string bytes = ReadFile(folder + "/" + name);
    const testing::RealGames read = testing::GamesOf(bytes);
    bool inOrder = !read.games.empty();
    long last = 0;
    for (const std::vector<std::string>& game : read.games) {
      const long board = testing::BoardOf(game);
      inOrder = inOrder && (board == last || board == last + 1) && board >= 1;
      last = board;
    }
    ScratchDir dir;
    WriteFile("in.pbn", bytes);
    WriteFile("table2.pbn", bytes);
    const int status = StatusOfMerge("in.pbn");
    const std::vector<std::string> input = Bodies(read, false), copy = Bodies(read, true);
    if (!inOrder) {
      EXPECT_TRUE(status == 0 || status == kFileNotFound) << name << ": " << status;
      if (status != 0) continue;
      std::vector<std::string> left = Bodies(testing::GamesOf(ReadFile("in.pbn")), false);
      for (const std::string& body : input) {
        if (body.empty()) continue;
        const auto found = std::find(left.begin(), left.end(), body);
        EXPECT_TRUE(found != left.end()) << name << ": a game lost or cut:\n" << body;
        if (found != left.end()) left.erase(found);
      }
      continue;
    }
    ++merged;
    ASSERT_EQ(status, 0) << name;
    std::vector<std::string> expected;
    std::vector<long> expectedBoards;
    for (std::size_t game = 0; game < read.games.size(); ++game) {
      expected.push_back(input[game]);
      const long board = testing::BoardOf(read.games[game]);
      expectedBoards.push_back(board);
      if (game + 1 < read.games.size() && testing::BoardOf(read.games[game + 1]) == board) continue;
      for (std::size_t first = 0; first < read.games.size(); ++first)
        if (testing::BoardOf(read.games[first]) == board) {
          expected.push_back(copy[first]);
          expectedBoards.push_back(board);
          break;
        }
    }
    const testing::RealGames result = testing::GamesOf(ReadFile("in.pbn"));
    EXPECT_EQ(result.header, read.header) << name;
    std::vector<std::string> bodies;
    for (const std::string& body : Bodies(result, false))
      if (!body.empty()) bodies.push_back(body);
    EXPECT_EQ(bodies, expected) << name;
    if (read.opening == "Board") {
      std::vector<long> boards;
      for (const std::vector<std::string>& game : result.games) boards.push_back(testing::BoardOf(game));
      EXPECT_EQ(boards, expectedBoards) << name;
    }
  }
  EXPECT_GT(merged, 0) << "no real file has its boards in order";
}

}  // namespace
}  // namespace krokit::mergeboards
