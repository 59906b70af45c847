/*
 * Drives TagScanner over PBN bytes: which tags it finds around commentary and escape lines, what
 * it takes out of them, and how it goes from one file to the next. A tag is read in steps: NextTag
 * stops at it, NameIs tests its name, KeepName and ReadTagRest gather its text, and the Take calls
 * draw values from it. The last tests put GameReader on top, around the end of the read-ahead
 * buffer and against a reader that looks at every byte.
 */
#include "common/scoring/tagscan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/scoring/pbngame.h"
#include "tests/oracle/scan_every_byte.h"
#include "tests/unit/scratch.h"

namespace krokit {
namespace {

using testing::ScratchDir;
using testing::WriteFile;

// The values of the Board tags of `bytes`, one per tag.
std::vector<Text> BoardValues(const std::string& bytes) {
  WriteFile("scan.pbn", bytes);
  TagScanner scanner;
  scanner.Open("scan.pbn");
  std::vector<Text> values;
  // The rest of a tag with another name is not read here, so the scan goes on from inside it. Its
  // quoted text must still start neither a tag nor a commentary: after [Event "a { b"] board 1 is
  // found.
  while (scanner.NextTag())
    if (scanner.NameIs("Board")) {
      scanner.KeepName();
      // ReadTagRest fails when the file ends inside the tag, so a final [Board "9 adds no value.
      if (scanner.ReadTagRest()) values.push_back(scanner.TakeQuotedValue());
    }
  return values;
}

TEST(TagScannerTest, BoardTagsByTheirWholeName) {
  ScratchDir dir;
  // A "]" closes the tag even inside quotes. [Board "1]2"] is thus left without a closing quote,
  // and its value runs on through the bracket: "1]".
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Text> expected;
  } cases[] = {
      {"board 7 on a CR LF line", "[Board \"7\"]\r\n[Board \"8\"]\r\n", {"7", "8"}},
      {"LF lines", "[Board \"7\"]\n[Board \"8\"]\n", {"7", "8"}},
      {"CR lines", "[Board \"7\"]\r[Board \"8\"]\r", {"7", "8"}},
      {"empty value", "[Board \"\"]\r\n", {""}},
      {"lower-case name", "[board \"7\"]\r\n", {}},
      {"a longer name is another tag", "[BoardX \"7\"]\n[Boards \"8\"]\n", {}},
      {"a name in a value is no tag", "[North \"Boardman\"]\r\n[Board \"3\"]\r\n", {"3"}},
      {"a line ending in an initial hides nothing", "xB\n[Board \"4\"]\n", {"4"}},
      {"no bracket, no tag", "Board \"4\"]\n", {}},
      {"cut off by the end", "[Board \"9", {}},
      {"value with ] ends at it", "[Board \"1]2\"]\r\n", {"1]"}},
      {"two tags on a line", "[Board \"5\"][Board \"6\"]\n", {"5", "6"}},
  };
  for (const Case& c : cases) EXPECT_EQ(BoardValues(c.bytes), c.expected) << c.name;
}

// Commentary and escape lines hold no tags; inside a tag, a "{" or ";" begins none.
TEST(TagScannerTest, CommentaryHoldsNoTags) {
  ScratchDir dir;
  // In the nesting case "{ {}" is one commentary; the next "{" opens another, which runs over the
  // empty line and more braces to the last "}". Board 9 is hidden and board 3 found.
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Text> expected;
  } cases[] = {
      {"braces on one line", "{ [Board \"9\"] }\r\n[Board \"1\"]\r\n", {"1"}},
      {"braces over lines, an empty line inside", "{ a\n\n[Board \"9\"]\n}[Board \"2\"]\n", {"2"}},
      {"no nesting: the first } closes", "{ {} { [Board \"9\"]\n\n{ {{{ }[Board \"3\"]\n", {"3"}},
      {"; to the end of the line", "; [Board \"9\"]\n[Board \"4\"] ; [Board \"8\"]\r[Board \"5\"]\n",
       {"4", "5"}},
      {"an escape line", "% [Board \"9\"]\r\n[Board \"6\"]\n%[Board \"8\"]\n", {"6"}},
      {"% inside a line is data", "x % [Board \"7\"]\n", {"7"}},
      {"{ and ; in a quoted value",
       "[Event \"a { b\"]\n[Board \"1\"]\n[Note \"x;y\"][Board \"2\"]\n", {"1", "2"}},
      {"an escaped quote in a value", "[Note \"say \\\"{\\\" ;\"]\n[Board \"3\"]\n", {"3"}},
      {"a { inside the Board value itself", "[Board \"{1\"]\n[Board \"2\"]\n", {"{1", "2"}},
      {"a { never closed is data", "[Board \"1\"]\n{ open\n[Board \"2\"]\n", {"1", "2"}},
      {"} without { is data", "} [Board \"1\"]\n", {"1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(BoardValues(c.bytes), c.expected) << c.name;
}

// One scanner reads the PBN files of a folder in turn: what the file before left
// (a commentary byte sought up to its end, a "{" never closed, a tag still open)
// changes nothing in the next.
TEST(TagScannerTest, NextFileReadsAsAFreshOne) {
  ScratchDir dir;
  // Board 2 is the one tag outside commentary and escape lines; 9, 8 or 7 would appear if the
  // first file had upset their handling.
  const std::string next = "; [Board \"9\"]\n{ [Board \"8\"] }[Board \"2\"]\n%[Board \"7\"]\n";
  struct Case {
    const char* name;
    std::string before;
  } cases[] = {
      {"no commentary byte", "x"},
      {"a { never closed", "[Board \"1\"]\n{ open\n"},
      {"a tag open at the end", "[Board \"1"},
  };
  for (const Case& c : cases) {
    WriteFile("first.pbn", c.before);
    WriteFile("next.pbn", next);
    TagScanner scanner;
    scanner.Open("first.pbn");
    while (scanner.NextTag()) scanner.ReadTagRest();
    scanner.Open("next.pbn");
    std::vector<Text> values;
    while (scanner.NextTag())
      if (scanner.NameIs("Board")) {
        scanner.KeepName();
        if (scanner.ReadTagRest()) values.push_back(scanner.TakeQuotedValue());
      }
    EXPECT_EQ(values, std::vector<Text>{"2"}) << c.name;
  }
}

TEST(TagScannerTest, CaptureFormsTable) {
  // In these cases the score text passes over the first three characters after the opening quote,
  // drops blanks and holds at most five characters: "NS -14300" gives "-1430", "NS 4 2" gives
  // "42". The quoted value undoes \" and \\, but keeps the backslash in "C:\dir".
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
      {"Score \"NS\"]", "NS", ""},
      {"no quote]", "", ""},
      {"one \"quote]", "quote]", ""},
      {"South \"Ann \\\"A\\\" \\\\\"]", "Ann \"A\" \\", "\\\"A\\"},
      {"South \"C:\\dir\"]", "C:\\dir", "dir"},
  };
  for (const Case& c : cases) {
    TagScanner scanner;
    // Filled by hand, without a file: the tag's text after "[", up to and including "]".
    scanner.TagBuffer = c.buffer;
    EXPECT_EQ(scanner.TakeQuotedValue(), c.quoted) << c.buffer;
    // Taken from the same buffer, so reading the quoted value first must leave that buffer
    // unchanged.
    EXPECT_EQ(scanner.TakeScoreText(), c.score) << c.buffer;
  }
}

// The lead after a Play tag: the first two bytes of the next line, whatever ends
// the lines, never a control byte, and the next tag left to the scan.
TEST(TagScannerTest, OpeningLeadTable) {
  ScratchDir dir;
  // A line that begins with "*", "-" or "[" gives "--", while missing or control bytes become
  // blanks: a file that ends after S gives "S ".
  struct Case {
    const char* name;
    std::string bytes;
    const char* lead;
    bool nextTagFound;
  } cases[] = {
      {"CR LF", "[Play \"W\"]\r\nHK D3\r\n[Board \"2\"]", "HK", true},
      {"LF", "[Play \"W\"]\nHK D3\n[Board \"2\"]", "HK", true},
      {"CR", "[Play \"W\"]\rHK D3\r[Board \"2\"]", "HK", true},
      {"play of only *", "[Play \"W\"]\r\n*\r\n[Board \"2\"]", "--", true},
      {"no card, -", "[Play \"N\"]\n- DA D2 D4\n", "--", false},
      {"a tag right after", "[Play \"W\"]\n[Board \"2\"]\n", "--", true},
      {"a card cut off by the end", "[Play \"W\"]\r\nS", "S ", false},
      {"nothing after the tag's line", "[Play \"W\"]\r\n", "  ", false},
      {"a control byte", "[Play \"W\"]\nH\t\n", "H ", false},
  };
  for (const Case& c : cases) {
    WriteFile("lead.pbn", c.bytes);
    TagScanner scanner;
    scanner.Open("lead.pbn");
    ASSERT_TRUE(scanner.NextTag()) << c.name;
    ASSERT_TRUE(scanner.NameIs("Play")) << c.name;
    scanner.KeepName();
    // The lead is taken from where the tag ends, so the tag must first be read through to its "]".
    ASSERT_TRUE(scanner.ReadTagRest()) << c.name;
    EXPECT_EQ(scanner.TakeOpeningLead(), c.lead) << c.name;
    EXPECT_EQ(BoardValues(c.bytes).size() == 1, c.nextTagFound) << c.name;
  }
}

// Values taken in runs must not lose bytes where the read-ahead buffer ends.
TEST(TagScannerTest, CapturesAcrossTheReadAheadBoundary) {
  ScratchDir dir;
  // The 25 paddings move the end of the first kBufferSize bytes from 16 bytes into the Board tag,
  // among the sevens, to 8 bytes before it.
  for (std::size_t pad = ByteReader::kBufferSize - 16; pad < ByteReader::kBufferSize + 9; ++pad) {
    std::string bytes(pad, 'x');
    bytes += "[Board \"" + std::string(300, '7') + "\"]\r\n[Event \"E\"]\r\n[Play \"W\"]\r\nHK\r\n";
    WriteFile("b.pbn", bytes);
    TagScanner scanner;
    scanner.Open("b.pbn");
    GameReader games(scanner);
    PbnGame first, second;
    ASSERT_TRUE(games.Next(first)) << pad;
    ASSERT_TRUE(games.Next(second)) << pad;
    // Board, a blank and the quote take 7 characters, which leaves 255 - 7 = 248 of the 300
    // sevens.
    EXPECT_EQ(first.board, Text(std::string(248, '7'))) << pad;  // the buffer keeps 255 characters
    // The event keeps its tag name and quotes, unlike the board, which is the bare value.
    EXPECT_EQ(second.event, Text("Event \"E\"")) << pad;
    EXPECT_EQ(second.lead, "HK") << pad;
  }
}

// The search for brackets finds the tags that a reading of every byte finds, also
// where the read-ahead buffer ends.
TEST(TagScannerTest, SearchGivesTheGamesOfAReadingOfEveryByte) {
  ScratchDir dir;
  static const char* const tokens[] = {"[Board \"1\"]", "[Event \"E\"]", "[South \"S\"]",
                                       "[Score \"NS 1\"]", "[Play \"W\"]", "[Contract \"4S\"]",
                                       "[", "]", "\"", "x", " ", "\r\n", "\n", "\r", "#", "HK",
                                       "{", "}", ";", "%", "\\", "[Note \"a;{\"]"};
  std::string bytes;
  // The fixed seed repeats the same text in each run; loose brackets, quotes and braces among
  // whole tags make broken tags and odd commentary.
  unsigned seed = 777;
  while (bytes.size() < 300000) {
    seed = seed * 1103515245 + 12345;
    bytes += tokens[(seed >> 16) % (sizeof tokens / sizeof tokens[0])];
  }
  WriteFile("l.pbn", bytes);
  auto summary = [](auto& reader) {
    std::string seen;
    PbnGame game;
    int count = 0;
    while (reader.Next(game)) {
      ++count;
      seen += game.board.value_or("-") + "|" + game.event.value_or("-") + "|" + game.south.value_or("-") +
              "|" + game.scoreTag.value_or("-") + "|" + game.contract.value_or("-") + "|" + game.lead + "\n";
    }
    return std::make_pair(count, seen);
  };
  TagScanner scanner;
  scanner.Open("l.pbn");
  GameReader search(scanner);
  const auto found = summary(search);
  // Both readers draw on this one scanner, so the first must be finished and the file begun anew
  // before the second starts.
  scanner.Reopen();
  oracle::EveryByteGameReader everyByte(scanner);
  const auto read = summary(everyByte);
  // Two readers that found no games would also agree, so a minimum is asked for first.
  EXPECT_GT(found.first, 1000);
  EXPECT_EQ(found, read);
}

}  // namespace
}  // namespace krokit
