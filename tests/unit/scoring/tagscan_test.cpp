#include "common/scoring/tagscan.h"

#include <gtest/gtest.h>

#include <array>

#include "common/base/runerror.h"
#include "tests/unit/scratch.h"

namespace krokit {
namespace {

using testing::ScratchDir;
using testing::WriteFile;

// Runs recognition steps with a single Board test over `bytes` and gives what it
// captured, one value per match.
std::vector<Text> BoardValues(const std::string& bytes) {
  WriteFile("scan.pbn", bytes);
  TagScanner scanner;
  scanner.Open("scan.pbn");
  std::vector<Text> values;
  while (!scanner.AtEnd()) {
    scanner.BeginStep();
    if (scanner.CurrentChar == 'B' && scanner.ReadTagKey() && scanner.TagBuffer == "Boar" &&
        scanner.ReadTagRest())
      values.push_back(scanner.TakeQuotedValue());
  }
  return values;
}

TEST(TagScannerTest, BoardTestTable) {
  ScratchDir dir;
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Text> expected;
  } cases[] = {
      {"board 7 on a CR LF line", "[Board \"7\"]\r\n[Board \"8\"]\r\n", {"7", "8"}},
      {"empty value", "[Board \"\"]\r\n", {""}},
      {"lower-case name", "[board \"7\"]\r\n", {}},
      {"a name Bob swallows o, b and the quote", "[North \"Bob\"]\r\n[Board \"3\"]\r\n", {"3"}},
      {"LF line ending in an initial hides the tag", "xB\n[Board \"4\"]\n", {}},
      {"cut off by the end", "[Board \"9", {}},
      {"initial near the end", "xxB", {}},
      {"value with ] ends at it", "[Board \"1]2\"]\r\n", {"1]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(BoardValues(c.bytes), c.expected) << c.name;
}

TEST(TagScannerTest, CaptureFormsTable) {
  struct Case {
    const char* buffer;
    const char* quoted;
    const char* score;
  } cases[] = {
      {"Board \"12\"]", "12", ""},
      {"Board \"\"]", "", ""},
      {"Score \"NS 420\"]", "NS 420", "420"},
      {"Score \"EW -50\"]", "EW -50", "-50"},
      {"Score \"NS 1430\"]", "NS 1430", "1430"},
      {"Score \"NS -1430\"]", "NS -1430", "-1430"},
      {"Score \"NS -14300\"]", "NS -14300", "-1430"},
      {"Score \"NS 4 2\"]", "NS 4 2", "42"},
      {"Scoring \"MP\"]", "MP", "P"},
      {"Score \"NS\"]", "NS", ""},
      {"no quote]", "", ""},
      {"one \"quote]", "quote]", ""},
  };
  for (const Case& c : cases) {
    TagScanner scanner;
    scanner.TagBuffer = c.buffer;
    EXPECT_EQ(scanner.TakeQuotedValue(), c.quoted) << c.buffer;
    EXPECT_EQ(scanner.TakeScoreText(), c.score) << c.buffer;
  }
}

TEST(TagScannerTest, TagTextAndOpeningLead) {
  ScratchDir dir;
  WriteFile("e.pbn", "[Event \"Club night\"]\r\n[Play \"W\"]\r\nHK D3\r\n[Play \"N\"]\r\nS");
  TagScanner scanner;
  scanner.Open("e.pbn");
  scanner.BeginStep();  // "["
  scanner.BeginStep();  // "E"
  ASSERT_TRUE(scanner.ReadTagKey());
  EXPECT_EQ(scanner.TagBuffer, "Even");
  Text event;
  ASSERT_TRUE(scanner.TakeTagText(event));
  EXPECT_EQ(event, "Event \"Club night\"");
  EXPECT_EQ(scanner.CurrentChar, ']');
  for (int i = 0; i < 4; ++i) scanner.BeginStep();  // CR, LF, "[", "P"
  ASSERT_TRUE(scanner.ReadTagKey());
  EXPECT_EQ(scanner.TagBuffer, "Play");
  EXPECT_EQ(scanner.TakeOpeningLead(), "HK");
  EXPECT_EQ(scanner.CurrentChar, '\n');
  scanner.BeginStep();
  EXPECT_EQ(scanner.CurrentChar, ' ');
  while (scanner.CurrentChar != 'P') scanner.BeginStep();
  ASSERT_TRUE(scanner.ReadTagKey());
  EXPECT_EQ(scanner.TakeOpeningLead(), "S ");  // the file ends after the S
  EXPECT_TRUE(scanner.AtEnd());
}

}  // namespace
}  // namespace krokit

namespace krokit {
namespace {

// The last Board value, from the source's start, the steps begun at initials only.
Text BoardBySkipping(TagScanner& scanner) {
  static constexpr Initials kBoardOnly("B");
  scanner.Reopen();
  Text board;
  while (scanner.BeginNextStep(kBoardOnly))
    if (scanner.ReadTagKey() && scanner.KeyIs("Boar") && scanner.ReadTagRest())
      board = scanner.TakeQuotedValue();
  return board;
}

// Values taken in runs must not lose bytes where the read-ahead buffer ends.
TEST(TagScannerTest, CapturesAcrossTheReadAheadBoundary) {
  testing::ScratchDir dir;
  for (std::size_t pad = 65520; pad < 65545; ++pad) {
    std::string bytes(pad, 'x');
    bytes += "[Board \"" + std::string(300, '7') + "\"]\r\n[Event \"E\"]\r\n[Play \"W\"]\r\nHK\r\n";
    testing::WriteFile("b.pbn", bytes);
    TagScanner scanner;
    scanner.Open("b.pbn");
    Text board, event, lead;
    while (!scanner.AtEnd()) {
      scanner.BeginStep();
      if (scanner.CurrentChar == 'B' && scanner.ReadTagKey() && scanner.KeyIs("Boar") &&
          scanner.ReadTagRest())
        board = scanner.TakeQuotedValue();
      if (scanner.CurrentChar == 'E' && scanner.ReadTagKey() && scanner.KeyIs("Even"))
        scanner.TakeTagText(event);
      if (scanner.CurrentChar == 'P' && scanner.ReadTagKey() && scanner.KeyIs("Play"))
        lead = scanner.TakeOpeningLead();
    }
    EXPECT_EQ(board, std::string(248, '7')) << pad;  // the buffer keeps 255 characters
    EXPECT_EQ(event, "Event \"E\"") << pad;
    EXPECT_EQ(lead, "HK") << pad;
    // The same value where the steps on bytes that start no test are passed over.
    EXPECT_EQ(BoardBySkipping(scanner), board) << pad;
  }
  // Short tags whose closing bracket stands just past the buffer's end.
  for (std::size_t pad = 65515; pad < 65540; ++pad) {
    testing::WriteFile("c.pbn", std::string(pad, 'x') + "[Board \"12\"]\r\n");
    TagScanner scanner;
    scanner.Open("c.pbn");
    EXPECT_EQ(BoardBySkipping(scanner), "12") << pad;
  }
}

}  // namespace
}  // namespace krokit

namespace krokit {
namespace {

// BeginNextStep passes over the steps that start no test only: the captured tags
// come out as with a step at every byte, also where the read-ahead buffer ends.
TEST(TagScannerTest, BeginNextStepCapturesWhatAStepAtEveryByteCaptures) {
  testing::ScratchDir dir;
  static const char* const tokens[] = {"Boar", "Even", "Decl", "Cont", "Resu", "Play", "Sout",
                                       "Scor", "B",    "E",    "D",    "C",    "R",    "P",
                                       "S",    "[",    "]",    "\"",   "x",    " ",    "\r\n"};
  std::string bytes;
  unsigned seed = 777;
  while (bytes.size() < 300000) {
    seed = seed * 1103515245 + 12345;
    bytes += tokens[(seed >> 16) % 21];
  }
  testing::WriteFile("l.pbn", bytes);
  for (const bool eventSought : {true, false}) {
    const Initials& initials = eventSought ? kScoringInitials : kScoringInitialsAfterEvent;
    // The scoring programs' tests in their order, each taking the rest of a tag it wants.
    auto tests = [&](TagScanner& scanner, std::string& seen) {
      static const char* const keys[] = {"Boar", "Even", "Decl", "Cont", "Resu", "Play", "Sout"};
      for (const char* key : keys) {
        if (key[0] == 'E' && !eventSought) continue;
        if (scanner.CurrentChar != key[0] || !scanner.ReadTagKey()) continue;
        const bool wanted = scanner.TagBuffer == key || scanner.TagBuffer == (key[0] == 'S' ? "Scor" : key);
        if (wanted && scanner.TagBuffer.size() == 4 && scanner.ReadTagRest()) seen.append(scanner.TagBuffer.view()) += "|";
      }
    };
    std::string fast, plain;
    TagScanner scanner;
    scanner.Open("l.pbn");
    while (scanner.BeginNextStep(initials)) tests(scanner, fast);
    scanner.Reopen();
    while (!scanner.AtEnd()) {
      scanner.BeginStep();
      tests(scanner, plain);
    }
    EXPECT_GT(plain.size(), 10000u);
    EXPECT_EQ(fast, plain) << "event sought: " << eventSought;
  }
}

}  // namespace
}  // namespace krokit
