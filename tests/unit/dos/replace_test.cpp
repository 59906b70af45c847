#include "common/dos/replace.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include "common/base/runerror.h"
#include "tests/unit/scratch.h"

namespace krokit {
namespace {

using testing::ReadFile;
using testing::ScratchDir;
using testing::WriteFile;

int CodeOfReplace(const std::string& from, const std::string& to) {
  try {
    ReplaceFile(from, to);
  } catch (const RunError& error) {
    return error.code();
  }
  return 0;
}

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
  EXPECT_EQ(Entries(), std::vector<std::string>{"sub"});
  EXPECT_EQ(ReadFile("sub/Game.pbn"), "new");
  EXPECT_EQ(testing::NamesIn("sub"), std::vector<std::string>{"Game.pbn"});
}


}  // namespace
}  // namespace krokit
