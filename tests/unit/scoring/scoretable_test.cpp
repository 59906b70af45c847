/*
 * Tests the reading of score tables from PBN text in three layers: the column list in the
 * ScoreTable tag, one row line split into fields, and whole texts. Columns, Shown and Notes turn
 * the parsed structures into strings, so that one comparison covers order, content and missing
 * parts. Problems in a text come back as notes beside the games that could be read. ReadClubFile
 * takes the bytes themselves, so no scratch directory is needed.
 */
#include "common/scoring/scoretable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace krokit {
namespace {

// Puts each column together as order sign, name, "/" with the width, and alignment, leaving out a
// part that is zero: "-MP_NS\4R" is shown as "-MP_NS/4R", and "Table" stays as it is.
std::string Columns(const std::vector<ScoreColumn>& columns) {
  std::string shown;
  for (const ScoreColumn& c : columns) {
    if (!shown.empty()) shown += ' ';
    if (c.order) shown += c.order;
    shown += c.name;
    if (c.width) shown += "/" + std::to_string(c.width);
    if (c.alignment) shown += c.alignment;
  }
  return shown;
}

TEST(ReadColumnListTest, Lists) {
  // A trailing ";" after a column adds none, but an empty place before a ";" is an error, counted
  // from 1: "Table;;Result" fails at column 2. In "Score NS\5R" the name stops at the blank, so
  // the message names column Score.
  struct Case {
    const char* list;
    const char* columns;  // as Columns() shows them; nullptr: cannot be read
    const char* why;
  } cases[] = {
      {"PairId_NS\\2R;PairId_EW\\2R;Contract\\4L;Declarer\\1R;Result\\2R;Score_NS\\5R;MP_NS\\4R",
       "PairId_NS/2R PairId_EW/2R Contract/4L Declarer/1R Result/2R Score_NS/5R MP_NS/4R", ""},
      {"Table;Contract;Result", "Table Contract Result", ""},
      {"+Rank\\2R;-MP_NS\\4R;Names_NS\\30", "+Rank/2R -MP_NS/4R Names_NS/30", ""},
      {" Table\\2R ; Result\\2R ;", "Table/2R Result/2R", ""},
      {"", nullptr, "it is empty"},
      {"  ", nullptr, "it is empty"},
      {";", nullptr, "column 1 is empty"},
      {"Table;;Result", nullptr, "column 2 is empty"},
      {"Table\\2X", nullptr, "the width of column Table cannot be read"},
      {"Table\\", nullptr, "the width of column Table cannot be read"},
      {"Table\\R", nullptr, "the width of column Table cannot be read"},
      {"Table\\123456R", nullptr, "the width of column Table cannot be read"},
      {"Score NS\\5R", nullptr, "the width of column Score cannot be read"},
      {"\\2R", nullptr, "\"\\2R\" has no column name"},
      {"+", nullptr, "\"\" has no column name"},
      {"Table;Result;Table", nullptr, "column Table is listed twice"},
      {"Table,Result", nullptr, "the width of column Table cannot be read"},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto columns = ReadColumnList(c.list, why);
    if (c.columns) {
      // Must end the test on failure, since the next line dereferences the result.
      ASSERT_TRUE(columns) << c.list << ": " << why;
      EXPECT_EQ(Columns(*columns), c.columns) << c.list;
    } else {
      EXPECT_FALSE(columns) << c.list;
      EXPECT_EQ(why, c.why) << c.list;
    }
  }
}

TEST(ReadRowFieldsTest, Rows) {
  // A lone "-", quoted or not, becomes an empty field, while "--" stays. A commentary in braces
  // also parts fields, so "2{x}3" is two. When a quote is left open, the fields before it are kept
  // and the open one is dropped.
  struct Case {
    const char* line;
    RowEnd end;
    std::vector<std::string> fields;
  } cases[] = {
      {" 1  2 4S    S 10   420 12.0", RowEnd::kWhole, {"1", "2", "4S", "S", "10", "420", "12.0"}},
      {"1\t2\t\"120\"", RowEnd::kWhole, {"1", "2", "120"}},
      {"\"Ann Smith - Bob Jones\" 4S -", RowEnd::kWhole, {"Ann Smith - Bob Jones", "4S", ""}},
      {"\"say \\\"hi\\\"\" \"a\\\\b\" \"\"", RowEnd::kWhole, {"say \"hi\"", "a\\b", ""}},
      {"\"-\" - --", RowEnd::kWhole, {"", "", "--"}},
      {"1 2 ; a comment 3", RowEnd::kWhole, {"1", "2"}},
      {"1 {a note} 2", RowEnd::kWhole, {"1", "2"}},
      {"1 2{x}3", RowEnd::kWhole, {"1", "2", "3"}},
      {"1 \"open", RowEnd::kOpenQuote, {"1"}},
      {"1 2 {goes on", RowEnd::kOpenCommentary, {"1", "2"}},
      {"", RowEnd::kWhole, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> fields;
    EXPECT_EQ(ReadRowFields(c.line, fields), c.end) << c.line;
    EXPECT_EQ(fields, c.fields) << c.line;
  }
}

// The game fields a test looks at, one line each: board, vulnerability, rows.
std::string Shown(const ClubFile& file) {
  // Absent texts still leave their blanks: board 1 without vulnerability or scoring shows as "1"
  // and three blanks before the "[".
  std::string shown;
  for (const ClubGame& game : file.games) {
    shown += std::to_string(game.board) + " " + game.vulnerable + " " + game.scoring;
    if (game.table) {
      shown += " [" + Columns(game.table->columns) + "]";
      for (const auto& row : game.table->rows) {
        shown += " |";
        // An empty field still adds its blank, so a row ending in "-" is shown with a blank at its
        // end.
        for (const std::string& field : row) shown += " " + field;
      }
    } else if (game.tableTag) {
      // A tag was met but gave no table, as with the column list "A\2X;B". A game with no
      // ScoreTable tag adds nothing, which keeps the two apart.
      shown += " unreadable";
    }
    shown += "\n";
  }
  return shown;
}

std::string Notes(const ClubFile& file) {
  std::string shown;
  for (const std::string& note : file.notes) shown += note + "\n";
  return shown;
}

TEST(ReadClubFileTest, Files) {
  // Rows left out still count: for board 4 the notes name rows 2, 3 and 4. An open quote ends with
  // its line, so "7 8 9" after it is read. A board number outside 1 to 999 is held as 0; that game
  // still shows its table, beside a note quoting the board text.
  struct Case {
    const char* name;
    std::string bytes;
    // A "#" repeats the value of the game before, so the second game of board 3 has the same
    // columns with its own row. An unclosed "{" stops the reading, and board 2 after it does not
    // appear; TagScanner instead treats such a brace as data and reads on.
    std::string games;
    std::string notes;
  } cases[] = {
      {"two boards, CR LF",
       "% PBN 2.1\r\n[Event \"Pairs\"]\r\n[Board \"1\"]\r\n[Vulnerable \"None\"]\r\n"
       "[ScoreTable \"Table\\1R;Contract\\4L;Score_NS\\5R\"]\r\n1 4S 420\r\n2 \"3NT\" -\r\n"
       "[Scoring \"MP\"]\r\n\r\n[Event \"#\"]\r\n[Board \"02\"]\r\n[Vulnerable \"NS\"]\r\n"
       "[ScoreTable \"Table;Score_NS\"]\r\n1 -100\r\n",
       "1 None MP [Table/1R Contract/4L Score_NS/5R] | 1 4S 420 | 2 3NT \n"
       "2 NS  [Table Score_NS] | 1 -100\n",
       ""},
      {"LF and CR ends, tags sharing a line, # values",
       "[Board \"3\"] [Vulnerable \"EW\"]\n[ScoreTable \"Table;Score_NS\"]\r1 2\r\r[Board \"#\"]\n"
       "[Vulnerable \"#\"][ScoreTable \"#\"]\n3 4\n",
       "3 EW  [Table Score_NS] | 1 2\n3 EW  [Table Score_NS] | 3 4\n", ""},
      {"rows end at the next tag, other sections' lines are no rows",
       "[Board \"1\"]\n[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\nN  S  5\n"
       "[ScoreTable \"Table;Result\"]\n1 9\n[Auction \"N\"]\n1S Pass\n",
       "1   [Table Result] | 1 9\n", ""},
      {"commentary over lines, with tags and an empty line inside",
       "[Board \"1\"]\n{ a note\n[Board \"7\"]\n\n}\n[ScoreTable \"Table\"]\n1 {x\ny} \n2 ; 3\n",
       "1   [Table] | 1 | 2\n", ""},
      {"a second Board tag begins a game",
       "[Board \"1\"]\n[ScoreTable \"T\"]\n1\n[Board \"2\"]\n[ScoreTable \"T\"]\n5\n",
       "1   [T] | 1\n2   [T] | 5\n", ""},
      {"a UTF-8 byte order mark before the first tag",
       "\xEF\xBB\xBF[Board \"1\"]\r\n[ScoreTable \"T\"]\r\n1\r\n", "1   [T] | 1\n", ""},
      {"a Ctrl-Z ends the text", "[Board \"1\"]\n[ScoreTable \"T\"]\n1\n\x1a" "2\n",
       "1   [T] | 1\n", ""},
      {"bad rows are left out, naming the board",
       "[Board \"4\"]\n[ScoreTable \"A;B;C\"]\n1 2 3\n1 2\n1 2 3 4\n1 \"2 3\n7 8 9\n",
       "4   [A B C] | 1 2 3 | 7 8 9\n",
       "board 4: row 2 of its ScoreTable has 2 fields for 3 columns and is left out\n"
       "board 4: row 3 of its ScoreTable has 4 fields for 3 columns and is left out\n"
       "board 4: row 4 of its ScoreTable has a double quote left open and is left out\n"},
      {"a column list that cannot be read",
       "[Board \"5\"]\n[ScoreTable \"A\\2X;B\"]\n1 2\n\n[Board \"6\"]\n[ScoreTable \"A;B\"]\n1 2\n",
       "5   unreadable\n6   [A B] | 1 2\n",
       "board 5: the column list of its ScoreTable cannot be read (the width of column A cannot "
       "be read)\n"},
      {"boards out of range or missing",
       "[Board \"0\"]\n[ScoreTable \"A\"]\n1\n\n[Board \"1000\"]\n[ScoreTable \"A\"]\n1\n\n"
       "[Board \"x\x01\"]\n\n[ScoreTable \"A\"]\n1\n\n[Board \"999\"]\n[ScoreTable \"A\"]\n1\n",
       "0   [A] | 1\n0   [A] | 1\n0  \n0   [A] | 1\n999   [A] | 1\n",
       "board \"0\" (no board number 1 to 999): its ScoreTable is left out\n"
       "board \"1000\" (no board number 1 to 999): its ScoreTable is left out\n"
       "a game without a Board tag: its ScoreTable is left out\n"},
      {"a ScoreTable tag cut short, a second table",
       "[Board \"1\"]\n[ScoreTable \"A;B]\n1 2\n\n[Board \"2\"]\n[ScoreTable \"A\"]\n1\n"
       "[ScoreTable \"A\"]\n2\n",
       "1   unreadable\n2   [A] | 1\n",
       "board 1: its ScoreTable tag cannot be read\n"
       "board 2: a second ScoreTable in its game is left out\n"},
      {"a commentary never closed",
       "[Board \"1\"]\n[ScoreTable \"A\"]\n1\n{ open\n\n[Board \"2\"]\n[ScoreTable \"A\"]\n1\n",
       "1   [A] | 1\n",
       "the commentary that opens on line 4 is never closed: what follows it is not read\n"},
      {"no table at all", "[Event \"x\"]\n[Board \"1\"]\n% [ScoreTable \"A\"]\n", "1  \n", ""},
  };
  for (const Case& c : cases) {
    const ClubFile file = ReadClubFile(c.bytes);
    EXPECT_EQ(Shown(file), c.games) << c.name;
    EXPECT_EQ(Notes(file), c.notes) << c.name;
  }
}

TEST(ReadClubFileTest, EventDateAndTableTags) {
  // The second game's "#" must leave the event at "Monday Pairs", not put the sign in its place.
  const ClubFile file = ReadClubFile(
      "[Event \"Monday Pairs\"]\n[Date \"2026.03.02\"]\n[Board \"1\"]\n\n[Event \"#\"]\n[Board \"2\"]\n");
  EXPECT_EQ(file.event, "Monday Pairs");
  EXPECT_EQ(file.date, "2026.03.02");
  EXPECT_FALSE(file.anyTableTag);
  // An empty column list cannot be read, yet the tag alone sets the flag.
  EXPECT_TRUE(ReadClubFile("[Board \"1\"]\n[ScoreTable \"\"]\n").anyTableTag);
}

// A thousand rows are read; beyond the bound the table is left out, and the
// reading stays one pass either way.
TEST(ReadClubFileTest, LongTables) {
  std::string thousand = "[Board \"1\"]\n[ScoreTable \"Table;Score_NS\"]\n";
  for (int row = 1; row <= 1000; ++row) thousand += std::to_string(row) + " 420\n";
  ClubFile file = ReadClubFile(thousand);
  // This check and the next end the test on failure, because games[0] and its table are used right
  // after.
  ASSERT_EQ(file.games.size(), 1u);
  ASSERT_TRUE(file.games[0].table);
  EXPECT_EQ(file.games[0].table->rows.size(), 1000u);
  EXPECT_TRUE(file.notes.empty());

  std::string tooMany = "[Board \"2\"]\n[ScoreTable \"Table\"]\n";
  // Counting from 0 up to and including kMaxTableRows writes one row too many, 5001 with the bound
  // of 5000 that the note names.
  for (std::size_t row = 0; row <= kMaxTableRows; ++row) tooMany += "1\n";
  file = ReadClubFile(tooMany);
  ASSERT_EQ(file.games.size(), 1u);
  // One row too many loses the whole table; it is not cut to its first 5000 rows.
  EXPECT_FALSE(file.games[0].table);
  EXPECT_EQ(Notes(file), "board 2: its ScoreTable has more than 5000 rows and is left out\n");
}

}  // namespace
}  // namespace krokit
