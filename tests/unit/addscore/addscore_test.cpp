
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "addscore/run.h"
#include "common/base/pbntag.h"
#include "common/base/runerror.h"
#include "tests/unit/scratch.h"

namespace krokit::addscore {
namespace {

using testing::Exists;
using testing::ReadFile;
using testing::ScratchDir;
using testing::WriteFile;

TEST(NextScoreTest, TakesValuesAtCommas) {
  struct Case {
    const char* name;
    std::string list;
    std::string value;
    std::string rest;
  } cases[] = {
      {"first of several", "420,-50,", "420", "-50,"},
      {"empty value", ",7,", "", "7,"},
      {"spaces kept", " 3 ,", " 3 ", ""},
      {"no comma: empty, list kept", "tail", "", "tail"},
      {"empty list", "", "", ""},
  };
  for (const Case& c : cases) {
    AddScoreRun state;
    state.scoreList = c.list;
    EXPECT_EQ(NextScore(state), c.value) << c.name;
    EXPECT_EQ(RemainingScores(state), c.rest) << c.name;
  }
}

TEST(LoadScoresTest, EveryLineAndACommaAndTheFileStays) {
  ScratchDir dir;
  const std::string many(300, '9');  // one line past 255: cut like every text line
  struct Case {
    const char* name;
    std::string bytes;
    std::string list;
  } cases[] = {
      {"one per line", "420\r\n-50\r\n110\r\n", "420,-50,110,"},
      {"several on a line, no line end", "420,-50", "420,-50,"},
      {"empty lines count", "\r\n5\r\n\r\n", ",5,,"},
      {"LF line ends", "1\n2\n", "1,2,"},
      {"Ctrl-Z ends the file", std::string("1\r\n\x1a" "2\r\n"), "1,"},
      {"empty file", "", ""},
      {"long line cut", many + "\r\n1\r\n", std::string(255, '9') + ",1,"},
  };
  for (const Case& c : cases) {
    WriteFile("scores.sco", c.bytes);
    AddScoreRun state;
    state.scoresPath = "scores.sco";
    LoadScores(state);
    EXPECT_EQ(state.scoreList, c.list) << c.name;
    EXPECT_TRUE(state.scoresLoaded) << c.name;
    EXPECT_TRUE(Exists("scores.sco")) << c.name;
  }
}

TEST(LoadScoresTest, ListIsNotCutAt255Characters) {
  ScratchDir dir;
  std::string bytes, list;
  for (int i = 0; i < 100; ++i) {
    bytes += "-" + std::to_string(1000 + i) + "\r\n";
    list += "-" + std::to_string(1000 + i) + ",";
  }
  WriteFile("scores.sco", bytes);
  AddScoreRun state;
  state.scoresPath = "scores.sco";
  LoadScores(state);
  EXPECT_EQ(state.scoreList, list);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(NextScore(state), "-" + std::to_string(1000 + i));
  EXPECT_EQ(RemainingScores(state), "");
  EXPECT_FALSE(ScoresLeft(state));
}

// Copies `input` with the stored values `list` (never empty where a Result tag
// needs a value, so no prompt is shown).
std::string Copied(const std::string& input, const std::string& list, long* count = nullptr) {
  WriteFile("in.pbn", input);
  AddScoreRun state;
  state.inputName = "in.pbn";
  state.scoreList = list;
  state.input.Open("in.pbn");
  state.output.Create("out.pbn");
  CopyWithInsertion(state);
  state.input.Close();
  state.output.Close();
  if (count) *count = state.resultCount;
  return ReadFile("out.pbn");
}

TEST(CopyWithInsertionTest, InsertsAfterResultLines) {
  ScratchDir dir;
  const std::string longValue(300, 'v');
  struct Case {
    const char* name;
    std::string input;
    std::string list;
    std::string output;
    long results;
  } cases[] = {
      {"CR LF", "[Result \"9\"]\r\n[Play \"W\"]\r\n", "1,",
       "[Result \"9\"]\r\n[Score \"NS 1\"]\r\n[Play \"W\"]\r\n", 1},
      {"LF only: only the Score line gets CR LF", "[Result \"9\"]\n*\n", "1,",
       "[Result \"9\"]\n[Score \"NS 1\"]\r\n*\n", 1},
      {"other bytes untouched", std::string("\x1a\r[R\n[Res\x00[\r\n", 12), "",
       std::string("\x1a\r[R\n[Res\x00[\r\n", 12), 0},
      {"one-letter tag hides it", "[A][Result \"1\"]\r\n", "", "[A][Result \"1\"]\r\n", 0},
      {"three-letter tag does not", "[ABC][Result \"1\"]\r\n", "x,",
       "[ABC][Result \"1\"]\r\n[Score \"NS x\"]\r\n", 1},
      {"ends inside the opening", "[A]\r\n[Res", "", "[A]\r\n[Res", 0},
      {"ends inside the name", "[Resu", "x,", "[Resu", 0},
      {"ends right after the name", "[Result", "x,", "[Result\r\n[Score \"NS x\"]\r\n", 1},
      {"look-alikes by their whole name",
       "[Resumption \"x\"]\n[Results \"9\"]\n[Result_2 \"9\"]\n[OptimumResult \"7\"]\n"
       "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\nN NT  6\n",
       "x,", "[Resumption \"x\"]\n[Results \"9\"]\n[Result_2 \"9\"]\n[OptimumResult \"7\"]\n"
       "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\nN NT  6\n", 0},
      {"the merge's own spelling", "[Result\"9\"]\n", "x,", "[Result\"9\"]\n[Score \"NS x\"]\r\n", 1},
      {"Result line without line end", "[Result \"8\"]", "x,",
       "[Result \"8\"]\r\n[Score \"NS x\"]\r\n", 1},
      {"Result line ending in a lone CR", "[Result \"8\"]\r", "x,",
       "[Result \"8\"]\r\n[Score \"NS x\"]\r\n", 1},
      {"long value written whole", "[Result \"8\"]\r\n", longValue + ",",
       "[Result \"8\"]\r\n[Score \"NS " + longValue + "\"]\r\n", 1},
  };
  for (const Case& c : cases) {
    long results = -1;
    EXPECT_EQ(Copied(c.input, c.list, &results), c.output) << c.name;
    EXPECT_EQ(results, c.results) << c.name;
  }
}

// The copy taken a byte at a time: after every "[" its four bytes are compared
// and used up; a Result line gets its Score line after its line feed.
std::string CopiedByteByByte(const std::string& input) {
  std::string out;
  std::size_t at = 0;
  while (at < input.size()) {
    const char c = input[at++];
    out += c;
    if (c != '[') continue;
    const std::string opening = input.substr(at, 4);
    out += opening;
    at += opening.size();
    if (opening != "Resu" || input.compare(at, 2, "lt") != 0 ||
        (at + 2 < input.size() && IsTagNameChar(input[at + 2])))
      continue;
    const std::size_t lf = input.find('\n', at);
    const std::size_t end = lf == std::string::npos ? input.size() : lf + 1;
    out += input.substr(at, end - at);
    at = end;
    if (lf == std::string::npos) out += !out.empty() && out.back() == '\r' ? "\n" : "\r\n";
    out += "[Score \"NS \"]\r\n";
  }
  return out;
}

// Result openings and lines that straddle the end of the read-ahead buffer.
// Stored empty values for every Result tag of the long inputs below.
const std::string kEmptyValues(200000, ',');

TEST(CopyWithInsertionTest, OpeningsAcrossTheReadAheadBoundary) {
  ScratchDir dir;
  for (std::size_t pad = 65525; pad < 65545; ++pad) {
    std::string input(pad, 'x');
    input += "[Resu[Result \"9\"]\r\n[A][Result \"1\"]\r\n[Resumption]\n[Res";
    for (int i = 0; i < 3000; ++i) input += "[Result \"" + std::to_string(i) + "\"]\r\n[Play]\r\n";
    EXPECT_EQ(Copied(input, kEmptyValues), CopiedByteByByte(input)) << pad;
  }
  // Brackets close together, Result openings among them, over many buffers.
  static const char* const pieces[] = {"[", "[[", "[Resu", "Resu", "R", "[A]", "x", "\r\n", "\n", "[Re", "lt", "lt \"", "_"};
  std::string soup;
  unsigned seed = 3;
  while (soup.size() < 400000) {
    seed = seed * 1103515245 + 12345;
    soup += pieces[(seed >> 16) % std::size(pieces)];
  }
  EXPECT_EQ(Copied(soup, kEmptyValues), CopiedByteByByte(soup));
}

// A Score line right after a Result line counts as a game scored before, also
// where the read-ahead ends inside its opening (wherever the buffer ends).
TEST(CopyWithInsertionTest, ScoreLinesAlreadyThereAreCountedAcrossTheReadAhead) {
  ScratchDir dir;
  const std::string game = "[Result \"9\"]\r\n[Score \"NS 1\"]\r\n";
  const std::size_t scoreAt = game.find("[Score");
  for (std::size_t boundary : {std::size_t{1} << 16, std::size_t{1} << 17, std::size_t{1} << 20}) {
    for (std::size_t pad = boundary - scoreAt - 7; pad <= boundary - scoreAt; ++pad) {
      WriteFile("in.pbn", std::string(pad, 'x') + game + "[Result \"8\"]\r\n[Scor]\r\n" + game);
      AddScoreRun state;
      state.inputName = "in.pbn";
      state.scoreList = "1,2,3,";
      state.input.Open("in.pbn");
      state.output.Create("out.pbn");
      CopyWithInsertion(state);
      EXPECT_EQ(state.resultCount, 3) << pad;
      EXPECT_EQ(state.alreadyScored, 2) << pad;
      EXPECT_EQ(state.storedUsed, 3) << pad;
    }
  }
}

int RunAddScore(const std::string& argument,
                const std::string& stdoutFile = testing::kNullDevice,
                const std::string& stdinFile = testing::kNullDevice) {
  return testing::RunBuiltProgram("addscore", {argument}, stdinFile, stdoutFile, "stderr.txt");
}

TEST(AddScoreRunTest, RenameAcrossFileSystemsKeepsTheInput) {
  if (!testing::kPosixHost) GTEST_SKIP() << testing::PosixOnly("a second file system in /dev/shm");
  ScratchDir dir;
  struct stat here, there;
  std::string other = testing::FreshDirectory("/dev/shm", "krokit-addscore-");
  if (other.empty()) GTEST_SKIP() << "no /dev/shm";
  stat(".", &here);
  stat(other.c_str(), &there);
  if (here.st_dev == there.st_dev) {
    std::filesystem::remove(other);
    GTEST_SKIP() << "/dev/shm is on the file system of the scratch directory";
  }
  WriteFile(other + "/game.pbn", "[Result \"9\"]\r\n");
  WriteFile(other + "/scores.sco", "620\r\n");
  EXPECT_EQ(RunAddScore(other + "/game.pbn"), kAccessDenied);
  EXPECT_EQ(ReadFile(other + "/game.pbn"), "[Result \"9\"]\r\n");
  EXPECT_EQ(ReadFile(other + "/scores.sco"), "620\r\n");
  EXPECT_EQ(ReadFile("_Kro.pb_"), "[Result \"9\"]\r\n[Score \"NS 620\"]\r\n");
  EXPECT_EQ(ReadFile("stderr.txt").rfind("Runtime error 5 at addscore: rename \"_Kro.pb_\"", 0), 0u)
      << ReadFile("stderr.txt");
  std::filesystem::remove_all(other);
}

TEST(AddScoreRunTest, PromptNumbersGoOnPast32767) {
  ScratchDir dir;
  std::string games;
  for (int i = 0; i < 32768; ++i) games += "[Result \"1\"]\n";
  WriteFile("game.pbn", games);
  WriteFile("typed.txt", std::string(32768, '\n'));
  ASSERT_EQ(RunAddScore("game.pbn", "prompts.txt", "typed.txt"), 0) << ReadFile("stderr.txt");
  std::string prompts = ReadFile("prompts.txt");
  std::string last = "score brd 32767?\nscore brd 32768?\n";
  ASSERT_GE(prompts.size(), last.size());
  EXPECT_EQ(prompts.substr(prompts.size() - last.size()), last);
}

// Removes every copy of `line` from `text`.
std::string Without(std::string text, const std::string& line) {
  for (std::size_t at; (at = text.find(line)) != std::string::npos;) text.erase(at, line.size());
  return text;
}

// Each real file gets one Score line after each line holding a Result tag, read
// here on its own: "[Result " then a quote, as every exporter writes it.
TEST(AddScoreRunTest, RealFilesGetScoreLinesAfterResultTagsOnly) {
  const std::string real = testing::RealPbnFolder();
  const std::vector<std::string> names = testing::RealPbnNames();
  if (names.empty()) GTEST_SKIP() << testing::NoRealPbnFiles();
  const std::string marker = "[Score \"NS @mark@\"]\r\n";
  for (const std::string& name : names) {
    ScratchDir dir;
    std::string original = ReadFile(real + "/" + name);
    WriteFile("game.pbn", original);
    std::size_t resultTags = 0;
    for (std::size_t at = 0; (at = original.find("[Result \"", at)) != std::string::npos; ++at)
      ++resultTags;
    std::string scores;
    // One more than needed: none may go after a look-alike.
    for (std::size_t n = 0; n <= resultTags; ++n) scores += "@mark@\r\n";
    WriteFile("scores.sco", scores);
    ASSERT_EQ(RunAddScore("game.pbn"), 0) << name << ": " << ReadFile("stderr.txt");
    std::string result = ReadFile("game.pbn");
    EXPECT_EQ(Without(result, marker), original) << name;
    std::size_t markers = 0;
    for (std::size_t at = 0; (at = result.find(marker, at)) != std::string::npos; at += marker.size()) {
      ++markers;
      const std::size_t lineStart = result.rfind('\n', at - 2);
      const std::string before = result.substr(lineStart + 1, at - lineStart - 1);
      EXPECT_NE(before.find("[Result \""), std::string::npos) << name << ": after " << before;
    }
    EXPECT_EQ(markers, resultTags) << name;
    const std::string notes = ReadFile("stderr.txt");
    EXPECT_NE(notes.find(": " + std::to_string(resultTags) + " stored score"), std::string::npos)
        << name << ": " << notes;
    EXPECT_NE(notes.find(" used, 1 unused one kept in it"), std::string::npos) << name << ": " << notes;
    EXPECT_EQ(ReadFile("scores.sco"), "@mark@\r\n") << name;
    EXPECT_FALSE(Exists("_Kro.pb_")) << name;
  }
}

// --compute: the scores of real contracts as real files spell them, each from
// its own game's tags, one per Result tag.
TEST(ComputeScoresTest, RealContracts) {
  ScratchDir dir;
  const auto game = [](const std::string& board, const std::string& vulnerable,
                       const std::string& declarer, const std::string& contract,
                       const std::string& result) {
    return "[Board \"" + board + "\"]\r\n[Vulnerable \"" + vulnerable + "\"]\r\n[Declarer \"" +
           declarer + "\"]\r\n[Contract \"" + contract + "\"]\r\n[Result \"" + result + "\"]\r\n\r\n";
  };
  struct Case {
    std::string game;
    int score;
  } cases[] = {
      {game("1", "None", "S", "4S", "10"), 420},     {game("2", "NS", "N", "4S", "10"), 620},
      {game("3", "EW", "E", "3NT", "9"), -600},      {game("4", "All", "W", "1NT", "7"), -90},
      {game("5", "None ", "S", "5Cx", "10"), -100},  {game("6", "E-W ", "N", "4Sxx", "10"), 880},
      {game("7", "Both", "E", "6H", "12"), -1430},   {game("8", "N-S ", "S", "7NTX", "13"), 2490},
      {game("9", "Love", "W", "2Dx", "5"), 500},     {game("10", "-", "N", "Pass", ""), 0},
      {game("11", "NS", "^S", "3N", "8"), -100},     {game("12", "Both", "S", "5D*", "11"), 750},
      {game("13", "NS", "W", "3DXX", "7"), 600},    {game("14", "None", "N", "1C", "13"), 190},
      {"[Board \"15\"][Vulnerable \"EW\"]\n[Result \"9\"]\n[Contract \"3H\"][Declarer \"E\"]\n\n",
       -140},
      {"[Board \"16\"]\r[Vulnerable \"#\"]\r[Declarer \"#\"]\r[Contract \"4H\"]\r[Result \"9\"]\r\r",
       100},
      // Games without an empty line between them: a Board tag begins the next.
      {"[Board \"17\"]\n[Vulnerable \"None\"]\n[Declarer \"S\"]\n[Contract \"4S\"]\n[Result \"10\"]\n",
       420},
      {game("18", "NS", "N", "3NT", "9"), 600},      {game("19", "None", "N", "AP", ""), 0},
  };
  std::string input;
  for (const Case& c : cases) input += c.game;
  WriteFile("in.pbn", input);
  AddScoreRun state;
  state.inputName = "in.pbn";
  ComputeScores(state);
  ASSERT_EQ(state.computed.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_TRUE(state.computed[i].score) << cases[i].game;
    EXPECT_EQ(*state.computed[i].score, cases[i].score) << cases[i].game;
    EXPECT_EQ(input.compare(static_cast<std::size_t>(state.computed[i].offset), 8, "[Result "), 0)
        << cases[i].game;
  }
}

// A game whose score cannot be known stops the run before anything is created,
// naming its board; scores.sco is neither read nor erased.
TEST(ComputeScoresTest, RunsAndStops) {
  ScratchDir dir;
  const std::string good =
      "[Board \"1\"]\r\n[Vulnerable \"None\"]\r\n[Declarer \"S\"]\r\n[Contract \"4S\"]\r\n"
      "[Result \"10\"]\r\n[Play \"W\"]\r\n*\r\n\r\n";
  WriteFile("game.pbn", good);
  WriteFile("scores.sco", "9999\r\n");
  EXPECT_EQ(testing::RunBuiltProgram("addscore", {"--compute", "game.pbn"}, testing::kNullDevice,
                                     testing::kNullDevice, "stderr.txt"),
            0);
  EXPECT_EQ(ReadFile("game.pbn"),
            "[Board \"1\"]\r\n[Vulnerable \"None\"]\r\n[Declarer \"S\"]\r\n[Contract \"4S\"]\r\n"
            "[Result \"10\"]\r\n[Score \"NS 420\"]\r\n[Play \"W\"]\r\n*\r\n\r\n");
  EXPECT_EQ(ReadFile("scores.sco"), "9999\r\n");
  EXPECT_EQ(ReadFile("stderr.txt"), "");

  const std::string bad = good + "[Board \"2\"]\r\n[Vulnerable \"NS\"]\r\n[Declarer \"N\"]\r\n"
                                 "[Contract \"?\"]\r\n[Result \"9\"]\r\n\r\n";
  WriteFile("game.pbn", bad);
  EXPECT_EQ(testing::RunBuiltProgram("addscore", {"--compute", "game.pbn"}, testing::kNullDevice,
                                     testing::kNullDevice, "stderr.txt"),
            1);
  EXPECT_EQ(ReadFile("stderr.txt"),
            "addscore: game.pbn: board 2: no score can be computed from Contract \"?\", Declarer \"N\", "
            "Result \"9\" and Vulnerable \"NS\"; the file is left as it was.\n");
  EXPECT_EQ(ReadFile("game.pbn"), bad);
  EXPECT_FALSE(Exists("_Kro.pb_"));
  EXPECT_EQ(ReadFile("scores.sco"), "9999\r\n");
}

}  // namespace
}  // namespace krokit::addscore
