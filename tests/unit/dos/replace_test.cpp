/*
 * Checks that a new file takes the place of an old one completely or not at all, through
 * ReplaceFile and through TextWriter, which writes under a temporary name and swaps it in on
 * Commit. Each test works with relative names in its own scratch folder and looks at both the
 * contents and the names left there. Refusals arrive as a RunError, whose code the tests compare,
 * with 0 for success.
 */
#include "common/dos/replace.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include "common/base/runerror.h"
#include "common/dos/textfile.h"
#include "tests/unit/scratch.h"

namespace krokit {
namespace {

using testing::ReadFile;
using testing::ScratchDir;
using testing::WriteFile;

// Catches RunError only; another exception passes through and fails the test.
int CodeOfReplace(const std::string& from, const std::string& to) {
  try {
    ReplaceFile(from, to);
  } catch (const RunError& error) {
    return error.code();
  }
  return 0;
}

// The order of a directory listing is unspecified, so the names are sorted before they are
// compared. Names beginning with a dot are left out.
std::vector<std::string> Entries() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.path().filename().string()[0] != '.') names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplaceFileTest, ReadOnlyTargetIsRefusedAndBothStay) {
  ScratchDir dir;
  WriteFile("game.pbn", "old");
  WriteFile("_Kro.pb_", "new");
  // On POSIX a rename needs write permission for the folder, not for the file replaced, so a bare
  // rename would succeed here; the refusal needs a check of the target itself.
  chmod("game.pbn", 0444);
  EXPECT_EQ(CodeOfReplace("_Kro.pb_", "game.pbn"), kAccessDenied);
  EXPECT_EQ(ReadFile("game.pbn"), "old");
  EXPECT_EQ(ReadFile("_Kro.pb_"), "new");
}

TEST(ReplaceFileTest, KeepsTheStoredSpellingOfTheTarget) {
  ScratchDir dir;
  testing::MakeDir("sub");
  WriteFile("sub/Game.pbn", "old");
  WriteFile("_Kro.pb_", "new");
  EXPECT_EQ(CodeOfReplace("_Kro.pb_", "SUB\\GAME.PBN"), 0);
  // The source is gone from the top folder, so the file was moved, not copied.
  EXPECT_EQ(Entries(), std::vector<std::string>{"sub"});
  EXPECT_EQ(ReadFile("sub/Game.pbn"), "new");
  EXPECT_EQ(testing::NamesIn("sub"), std::vector<std::string>{"Game.pbn"});
}



// A new file of a name: the old one stands whole until Commit, and what stands
// under the name decides before anything is written.
TEST(NewFileTest, OldFileStaysUntilCommit) {
  ScratchDir dir;
  WriteFile("results.res", "old\r\n");
  TextWriter report;
  report.CreateReplacement("results.res");
  report.WriteLine("new");
  // Close finishes the temporary results.re_ but leaves the old file in place; only Commit swaps
  // them.
  report.Close();
  EXPECT_EQ(ReadFile("results.res"), "old\r\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"results.re_", "results.res"}));
  report.Commit();
  EXPECT_EQ(ReadFile("results.res"), "new\r\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"results.res"}));
}

// Links, FIFOs and modes are POSIX calls; the test skips on Windows, where it is not built.
#ifndef _WIN32
TEST(NewFileTest, WhatStandsUnderTheNameIsRefusedBeforeAnythingIsWritten) {
  if (!testing::kPosixHost) GTEST_SKIP() << testing::PosixOnly("symbolic links and FIFOs");
  struct Case {
    const char* name;
    // Runs after in.pbn is written, because some rows link to it.
    void (*plant)();
    int code;
  } cases[] = {
      {"nothing there", [] {}, 0},
      {"a plain file", [] { WriteFile("out.res", "old"); }, 0},
      {"a second name of another file",
       [] {
         WriteFile("copy", "x");
         std::filesystem::create_hard_link("copy", "out.res");
       },
       0},
      {"a second name of an input", [] { std::filesystem::create_hard_link("in.pbn", "out.res"); },
       kAccessDenied},
      {"a link to an input", [] { std::filesystem::create_symlink("in.pbn", "out.res"); }, kAccessDenied},
      {"a link to nowhere", [] { std::filesystem::create_symlink("nowhere", "out.res"); }, kAccessDenied},
      {"a FIFO", [] { testing::MakeFifo("out.res"); }, kAccessDenied},
      {"a folder", [] { std::filesystem::create_directory("out.res"); }, kAccessDenied},
      {"a read-only file", [] { WriteFile("out.res", "old"); chmod("out.res", 0444); }, kAccessDenied},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    WriteFile("in.pbn", "input");
    c.plant();
    int code = 0;
    try {
      TextWriter report;
      // The list names the inputs. A second name of in.pbn is refused, as the new file would
      // replace an input, while a second name of "copy", which is not listed, is accepted.
      report.CreateReplacement("out.res", {"in.pbn"});
      report.WriteLine("new");
      report.Commit();
    } catch (const RunError& error) {
      code = error.code();
    }
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(ReadFile("in.pbn"), "input") << c.name;
    // Opening the dangling link for writing would have created its target.
    EXPECT_FALSE(std::filesystem::exists("nowhere")) << c.name;
    if (c.code == 0) {
      EXPECT_EQ(ReadFile("out.res"), "new\r\n") << c.name;
    } else {
      // A refusal must come before the temporary file is made, or must take it away again.
      EXPECT_FALSE(std::filesystem::exists("out.re_")) << c.name;
    }
  }
}
#endif

}  // namespace
}  // namespace krokit
