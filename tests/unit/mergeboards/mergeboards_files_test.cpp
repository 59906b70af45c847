// Every file a merge opens is closed again, whether the run ends well or stops,
// the described merge too: the other files it keeps open included.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "common/base/runerror.h"
#include "mergeboards/run.h"
#include "tests/oracle/mergeboards_oracle.h"
#include "tests/unit/scratch.h"

namespace krokit::mergeboards {
namespace {

using krokit::testing::ScratchDir;
using krokit::testing::WriteFile;

int OpenFileCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

std::string Game(int board, const std::string& south) {
  return "[Event \"Tables\"]\r\n[Board \"" + std::to_string(board) + "\"]\r\n[South \"" + south +
         "\"]\r\n[Play \"W\"]\r\nSA S2 S3 S4\r\n*\r\n\r\n";
}

struct Case {
  const char* name;
  std::string input;
  std::string other;  // "north.pbn"; none when empty
  int code;           // of the run-time error the run stops with; 0 for none
};

TEST(MergeFilesTest, NoFileLeftOpen) {
  if (!krokit::testing::kPosixHost)
    GTEST_SKIP() << krokit::testing::PosixOnly("open files counted in /proc/self/fd");
  const Case cases[] = {
      {"merged", Game(1, "Kro") + Game(2, "Kro"), Game(2, "North") + Game(1, "North"), 0},
      {"board missing elsewhere", Game(1, "Kro") + Game(3, "Kro"), Game(1, "North"), 0},
      {"commentary left open", Game(1, "Kro"), Game(1, "North") + "{ open\r\n", 0},
      // The erase of a temporary file never made stops these runs.
      {"input ends at its first event line", "[Event \"Tables\"]\r\n", Game(1, "North"), 2},
      {"no other file", Game(1, "Kro"), "", 2},
  };
  for (const Case& row : cases) {
    for (bool described : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (described ? " (described)" : ""));
      ScratchDir dir;
      WriteFile("in.pbn", row.input);
      if (!row.other.empty()) WriteFile("north.pbn", row.other);
      const int before = OpenFileCount();
      int code = 0;
      try {
        if (described)
          oracle::MergeBoardsByRereading("in.pbn");
        else
          MergeBoards("in.pbn");
      } catch (const RunError& error) {
        code = error.code();
      }
      EXPECT_EQ(code, row.code);
      EXPECT_EQ(OpenFileCount(), before);
    }
  }
}

// A file moved from owner to owner is closed once, by the last; one moved over
// another open file closes that one.
TEST(MergeFilesTest, HostFileMovedClosesOnce) {
  if (!krokit::testing::kPosixHost)
    GTEST_SKIP() << krokit::testing::PosixOnly("open files counted in /proc/self/fd");
  ScratchDir dir;
  WriteFile("a.pbn", "[Event \"x\"]\r\n");
  WriteFile("b.pbn", "[Event \"y\"]\r\n");
  const int before = OpenFileCount();
  {
    HostFile first = OpenFile("a.pbn", Access::kRead, "open");
    HostFile second(std::move(first));
    EXPECT_FALSE(first.IsOpen());
    EXPECT_TRUE(second.IsOpen());
    EXPECT_EQ(OpenFileCount(), before + 1);
    HostFile third = OpenFile("b.pbn", Access::kRead, "open");
    third = std::move(second);
    EXPECT_TRUE(third.IsOpen());
    EXPECT_EQ(OpenFileCount(), before + 1);
  }
  EXPECT_EQ(OpenFileCount(), before);
}

}  // namespace
}  // namespace krokit::mergeboards
