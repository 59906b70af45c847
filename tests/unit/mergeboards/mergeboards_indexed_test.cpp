// The indexed merge against the plain one, on generated directories: the whole tree
// each leaves, and the state each fetch leaves, must be the same.

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/base/runerror.h"
#include "common/dos/textfile.h"
#include "mergeboards/run.h"
#include "tests/oracle/mergeboards_oracle.h"
#include "tests/unit/scratch.h"

namespace krokit::mergeboards {
namespace {

using testing::ReadFile;
using testing::ScratchDir;
using testing::WriteFile;

// Every file of `dir` (flat) with its bytes.
std::map<std::string, std::string> TreeOf(const std::string& dir) {
  std::map<std::string, std::string> tree;
  if (DIR* listing = opendir(dir.c_str())) {
    while (dirent* entry = readdir(listing)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") tree[name] = ReadFile(dir + "/" + name);
    }
    closedir(listing);
  }
  return tree;
}

// Lines that make PBN files hard to cut: event words, Board lines of every form,
// braces opening and closing in all orders, long lines with a word past the cut.
std::string NoiseLine(std::mt19937& random) {
  static const char* const kLines[] = {
      "[Event \"x\"]", "[EventDate \"2024.01.02\"]", "[Board \"1\"]", "[Board \"2\"]",
      "[Board \"3\"]", "[Board \"$4\"]", "[Board \" 5\"]", "[Board \"5 \"]", "[Board]",
      "{ note", "note ends }", "{ one line }", "} reopens {", "{ [Event \"in note\"]",
      "[Board \"2\"] }", "{ Board \"3\" }", "[South \"Ann\"]", "", "HK H5 H3 H8", "*",
      "[Deal \"N:Q64.JT98742.7.T6 K2.AK.JT8542.954 T983.5.A93.AJ732 AJ75.Q63.KQ6.KQ8\"]",
      "[Note \"prevent an event\"]", "[Board \"2\"] Board \"3\"", "[Board \"4\"] { Board \"1\""};
  std::uniform_int_distribution<int> pick(0, 3 * static_cast<int>(std::size(kLines)));
  int choice = pick(random);
  if (choice < static_cast<int>(std::size(kLines))) return kLines[choice];
  // Lines about the length where the cut begins.
  if (choice % 7 == 0) {
    std::string line = random() % 2 == 0 ? "Event" : "";
    return line + std::string(253 + random() % 5 - line.size(), 'n');
  }
  if (choice % 11 == 0) {
    static const char* const kTails[] = {"Event", "{", "}", "Board \"2\"", "x"};
    std::string line(250 + random() % 20, 'L');
    return line + kTails[random() % 5] + std::string(random() % 300, 'T');
  }
  return "[Note \"" + std::to_string(random() % 1000) + "\"]";
}

std::string LineEnd(std::mt19937& random) {
  switch (random() % 40) {
    case 0: return "\n";
    case 1: return "\r";
    case 2: return "\n\r";
    default: return "\r\n";
  }
}

// A file of games of `boards`, each an Event line, a Board line and some body, with
// noise lines now and then; sometimes a Ctrl-Z or a missing last line end. Without
// `events` no line holds an Event tag (a hand record: Board tags begin its games).
std::string RandomFile(std::mt19937& random, const std::vector<int>& boards, int noise,
                       int bodyLines, std::size_t tagLength = 1, bool events = true) {
  std::string bytes;
  auto line = [&](std::string text) {
    if (!events)
      for (std::size_t at = text.find("[Event"); at != std::string::npos; at = text.find("[Event"))
        text.replace(at, 6, "[Site");
    bytes += text + LineEnd(random);
  };
  if (random() % 3 == 0) line("% header");
  for (int board : boards) {
    if (events || random() % 5 == 0) line(random() % 8 == 0 ? "[EventDate \"d\"]" : "[Event \"t\"]");
    if (random() % 10 != 0) line("[Board \"" + std::to_string(board) + "\"]");
    for (int i = 0; i < bodyLines; ++i) line(static_cast<int>(random() % 100) < noise ? NoiseLine(random) : "[Tag \"" + std::string(tagLength, 'v') + "\"]");
    line("");
  }
  if (random() % 10 == 0) bytes.insert(random() % (bytes.size() + 1), "\x1a");
  if (random() % 10 == 0 && !bytes.empty()) bytes.pop_back();
  return bytes;
}

std::vector<int> Boards(std::mt19937& random, int count, bool disorder) {
  std::vector<int> boards;
  for (int board = 1; board <= count; ++board) {
    if (disorder && random() % 6 == 0) continue;
    boards.push_back(board);
    if (disorder && random() % 6 == 0) boards.push_back(board);
  }
  if (disorder && random() % 3 == 0) std::shuffle(boards.begin(), boards.end(), random);
  return boards;
}

struct Run {
  int code = 0;
  std::string message;
  std::map<std::string, std::string> tree;
};

Run MergeIn(const std::string& dir, const std::string& input, bool described) {
  Run run;
  try {
    if (described)
      oracle::MergeBoardsByRereading(dir + "/" + input);
    else
      MergeBoards(dir + "/" + input);
  } catch (const RunError& error) {
    run.code = error.code();
    run.message = error.what();
  }
  run.tree = TreeOf(dir);
  return run;
}

// The same files in two directories, merged each way.
void ExpectSameMerge(const std::map<std::string, std::string>& files, const std::string& input,
                     const std::string& what) {
  for (const char* dir : {"plain", "indexed"}) {
    testing::MakeDir(dir);
    for (const auto& [name, bytes] : files) WriteFile(std::string(dir) + "/" + name, bytes);
  }
  Run plain = MergeIn("plain", input, true);
  Run indexed = MergeIn("indexed", input, false);
  EXPECT_EQ(indexed.code, plain.code) << what;
  // The messages name the directory each ran in, and otherwise agree.
  std::string expected = plain.message;
  for (std::size_t at = expected.find("plain/"); at != std::string::npos; at = expected.find("plain/", at))
    expected.replace(at, 6, "indexed/");
  EXPECT_EQ(indexed.message, expected) << what;
  EXPECT_EQ(indexed.tree.size(), plain.tree.size()) << what;
  for (const auto& [name, bytes] : plain.tree) {
    auto other = indexed.tree.find(name);
    ASSERT_TRUE(other != indexed.tree.end()) << what << ": no " << name;
    EXPECT_TRUE(other->second == bytes) << what << ": " << name << " differs";
  }
  for (const char* folder : {"plain", "indexed"}) std::filesystem::remove_all(folder);
}

std::map<std::string, std::string> RandomDirectory(std::mt19937& random, int boards, int noise,
                                                   int bodyLines, std::size_t tagLength = 1) {
  static const char* const kNames[] = {"b.pbn", "A.PBN", "c.pbn", "Z.pbn", "m.Pbn", "d.pbn"};
  std::map<std::string, std::string> files;
  files["in.pbn"] =
      RandomFile(random, Boards(random, boards, random() % 3 == 0), noise, bodyLines, tagLength);
  int others = 1 + static_cast<int>(random() % 6);
  for (int i = 0; i < others; ++i) {
    files[kNames[i]] = random() % 15 == 0
                           ? std::string()
                           : RandomFile(random, Boards(random, boards, random() % 2 == 0), noise,
                                        bodyLines, tagLength);
  }
  if (random() % 8 == 0) files["notes.txt"] = "[Board \"1\"]\r\n";
  return files;
}

TEST(IndexedMergeTest, SameTreeAsThePlainWay) {
  ScratchDir dir;
  std::mt19937 random(8);
  for (int round = 0; round < 400; ++round) {
    int boards = 1 + static_cast<int>(random() % 8);
    ExpectSameMerge(RandomDirectory(random, boards, round % 2 == 0 ? 5 : 40, random() % 6),
                    "in.pbn", "round " + std::to_string(round));
  }
}

// Files without Event tags, now and then beside one with them (refused).
TEST(IndexedMergeTest, SameTreeForBoardBegunFiles) {
  ScratchDir dir;
  std::mt19937 random(14);
  for (int round = 0; round < 200; ++round) {
    const int boards = 1 + static_cast<int>(random() % 6);
    std::map<std::string, std::string> files;
    files["in.pbn"] = RandomFile(random, Boards(random, boards, random() % 3 == 0), 20,
                                 random() % 4, 1, false);
    const int others = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < others; ++i)
      files["o" + std::to_string(i) + ".pbn"] =
          RandomFile(random, Boards(random, boards, random() % 2 == 0), 20, random() % 4, 1,
                     random() % 12 == 0);
    ExpectSameMerge(files, "in.pbn", "round " + std::to_string(round));
  }
}

TEST(IndexedMergeTest, SameTreeForTheFailingRuns) {
  ScratchDir dir;
  std::mt19937 random(9);
  const std::string table = RandomFile(random, {1, 2, 3}, 30, 3);
  const std::string other = RandomFile(random, {1, 2, 3}, 30, 3);
  const std::string handRecord = RandomFile(random, {1, 2, 3}, 30, 3, 1, false);
  const struct {
    const char* what;
    std::map<std::string, std::string> files;
  } cases[] = {
      {"no other PBN file", {{"in.pbn", table}, {"notes.txt", other}}},
      {"input ending at its first event line", {{"in.pbn", "% h\r\n[Event \"e\"]\r\n"}, {"o.pbn", other}}},
      {"input without an event line", {{"in.pbn", "% h\r\n[Board \"1\"]\r\n"}, {"o.pbn", other}}},
      {"empty input", {{"in.pbn", ""}, {"o.pbn", other}}},
      {"input without games beside a hand record", {{"in.pbn", "% h\r\n"}, {"o.pbn", handRecord}}},
      {"a hand record beside an Event-begun file", {{"in.pbn", handRecord}, {"o.pbn", other}}},
      {"tmp files left by an earlier run",
       {{"in.pbn", "[Event \"e\"]\r\n"}, {"o.pbn", other}, {"tmp.tmp", "old"}, {"tmp2.tmp", "old"}}},
  };
  for (const auto& c : cases) ExpectSameMerge(c.files, "in.pbn", c.what);
}

// Files larger than the reading buffer, so that texts and lines cross its edges.
TEST(IndexedMergeTest, SameTreeForFilesBeyondOneBuffer) {
  ScratchDir dir;
  std::mt19937 random(10);
  for (int round = 0; round < 3; ++round)
    ExpectSameMerge(RandomDirectory(random, 24, 10, 40, 200), "in.pbn", "round " + std::to_string(round));
}

// More other files than stay open from one fetch to the next, and game texts
// longer than what is read of another file at a time.
TEST(IndexedMergeTest, SameTreeWithManyFilesAndLongTexts) {
  ScratchDir dir;
  std::mt19937 random(13);
  std::map<std::string, std::string> files;
  files["in.pbn"] = RandomFile(random, Boards(random, 3, false), 20, 2);
  for (int i = 0; i < 260; ++i)
    files["o" + std::to_string(i) + ".pbn"] = RandomFile(random, Boards(random, 3, random() % 2 == 0), 20, 2);
  ExpectSameMerge(files, "in.pbn", "260 other files");
  ExpectSameMerge(RandomDirectory(random, 4, 10, 200, 200), "in.pbn", "texts of 40 KB");
}

// Many other files, each indexed as far as the fetches need it.
TEST(IndexedMergeTest, SameTreeWithElevenOtherFiles) {
  ScratchDir dir;
  std::mt19937 random(11);
  for (int round = 0; round < 20; ++round) {
    std::map<std::string, std::string> files;
    const int boards = 1 + static_cast<int>(random() % 8);
    files["in.pbn"] = RandomFile(random, Boards(random, boards, round % 3 == 0), 20, 3);
    for (int i = 0; i < 11; ++i)
      files["o" + std::to_string(i) + ".pbn"] =
          RandomFile(random, Boards(random, boards, random() % 2 == 0), 20, 3);
    ExpectSameMerge(files, "in.pbn", "round " + std::to_string(round));
  }
}

// Each real file as the input, beside the next two as the other files.
TEST(IndexedMergeTest, SameTreeForRealFiles) {
  const std::string folder = testing::RealPbnFolder();
  const std::vector<std::string> names = testing::RealPbnNames();
  if (names.empty()) GTEST_SKIP() << testing::NoRealPbnFiles();
  ScratchDir dir;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::map<std::string, std::string> files;
    files["in.pbn"] = ReadFile(folder + "/" + names[i]);
    files["o1.pbn"] = ReadFile(folder + "/" + names[(i + 1) % names.size()]);
    files["o2.pbn"] = ReadFile(folder + "/" + names[(i + 2) % names.size()]);
    ExpectSameMerge(files, "in.pbn", names[i]);
  }
}

// FetchBoard with WriteFetchedText leaves what the described fetch leaves, fetch after
// fetch on one state: the result, "tmp2.tmp", the current line and the flag.
TEST(IndexedMergeTest, FetchesLeaveTheSameState) {
  ScratchDir dir;
  std::mt19937 random(11);
  for (int round = 0; round < 60; ++round) {
    // The folders of the round before go once its files are closed (Windows keeps
    // an open file's folder).
    for (const char* folder : {"plain", "indexed"}) std::filesystem::remove_all(folder);
    std::map<std::string, std::string> files = RandomDirectory(random, 6, 30, 3);
    MergeBoardsRun states[2];
    for (int way = 0; way < 2; ++way) {
      const std::string folder = way == 0 ? "plain" : "indexed";
      testing::MakeDir(folder);
      for (const auto& [name, bytes] : files) WriteFile(folder + "/" + name, bytes);
      MergeBoardsRun& state = states[way];
      state.directory = folder + "/";
      state.firstArgument = folder + "/in.pbn";
      state.resultName = folder + "/def.tmp";
      state.fetchedName = folder + "/tmp2.tmp";
      state.result.Create(state.resultName);
    }
    std::mt19937 fetches(round);
    for (int i = 0; i < 8; ++i) {
      const bool inCommentary = fetches() % 4 == 0;
      const Text line = "line " + std::to_string(i);
      const FetchMode mode = fetches() % 3 == 0 ? FetchMode::kAppend : FetchMode::kInsert;
      const auto board = static_cast<Board>(fetches() % 9);
      if (fetches() % 3 == 0) {
        for (MergeBoardsRun& state : states) {
          state.inCommentary = inCommentary;
          state.currentLine = line;
        }
      }
      oracle::FetchBoardByRereading(states[0], mode, board);
      FetchBoard(states[1], mode, board);
      WriteFetchedText(states[1]);
      const std::string what = "round " + std::to_string(round) + " fetch " + std::to_string(i);
      EXPECT_EQ(states[1].currentLine, states[0].currentLine) << what;
      EXPECT_EQ(states[1].inCommentary, states[0].inCommentary) << what;
      EXPECT_TRUE(ReadFile("indexed/tmp2.tmp") == ReadFile("plain/tmp2.tmp")) << what;
    }
    states[0].result.Close();
    states[1].result.Close();
    EXPECT_TRUE(ReadFile("indexed/def.tmp") == ReadFile("plain/def.tmp")) << "round " << round;
  }
}

}  // namespace
}  // namespace krokit::mergeboards
