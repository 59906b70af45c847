// The pages of results --html and impscore --html against their text reports:
// every number of every standings block and of the final standings, and every
// game line, read back from the page's tables, must be what the report says.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/page/htmlpage.h"
#include "tests/unit/scratch.h"

namespace krokit {
namespace {

using testing::ReadFile;
using testing::ScratchDir;
using testing::WriteFile;

using Row = std::vector<std::string>;
// One table of a page with its cells as plain text, tags and character references already taken
// away.
struct Table {
  Row head;
  std::vector<Row> rows;
};

// Undoes the escaping of the page. The ampersand must come last: &amp;lt; stands for the text
// &lt;, and with the ampersand replaced first it would wrongly end up as a bare <. Going on from
// at + 1 keeps a character just put in from being read again.
std::string Unescape(std::string text) {
  const std::pair<const char*, const char*> references[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [reference, character] : references) {
    for (std::size_t at = text.find(reference); at != std::string::npos;
         at = text.find(reference, at + 1))
      text.replace(at, std::string(reference).size(), character);
  }
  return text;
}

// The cells of the tables of class `className` in `html`, in page order.
std::vector<Table> TablesOf(const std::string& html, const std::string& className) {
  std::vector<Table> tables;
  // The whole opening tag is matched, so a table with a second class or another attribute is not
  // found.
  const std::string open = "<table class=\"" + className + "\">";
  for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
    const std::size_t end = html.find("</table>", at);
    const std::string body = html.substr(at, end - at);
    Table table;
    for (std::size_t tr = body.find("<tr>"); tr != std::string::npos;
         tr = body.find("<tr>", tr + 1)) {
      const std::string row = body.substr(tr, body.find("</tr>", tr) - tr);
      Row cells;
      // Starting at 1 passes over the row's own <tr>. "<t" then finds both <th and <td but not a
      // closing tag, which has a slash after the bracket. Text in a cell cannot match, as its < is
      // written as &lt;.
      for (std::size_t cell = row.find("<t", 1); cell != std::string::npos;
           cell = row.find("<t", cell + 1)) {
        // Skips to the end of the opening tag, so attributes such as class="n" do not get into the
        // text.
        const std::size_t from = row.find('>', cell) + 1;
        cells.push_back(Unescape(row.substr(from, row.find("</t", from) - from)));
      }
      // The first row with cells becomes the head, whether its cells are th or td.
      if (table.head.empty())
        table.head = cells;
      else
        table.rows.push_back(cells);
    }
    tables.push_back(table);
  }
  return tables;
}

// The page's sections, one per PBN file.
std::vector<std::string> SectionsOf(const std::string& html) {
  std::vector<std::string> sections;
  for (std::size_t at = html.find("<section>"); at != std::string::npos;
       at = html.find("<section>", at + 1))
    sections.push_back(html.substr(at, html.find("</section>", at) - at));
  return sections;
}

// Cuts at CR LF alone and leaves the line ends out. Text after the last CR LF is not returned.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos;
       at = end + 2, end = text.find("\r\n", at))
    lines.push_back(text.substr(at, end - at));
  return lines;
}

// A report's name as the page shows it.
std::string Shown(const std::string& bytes) {
  // Sends the report's raw bytes through the page's own decoding and back, so Ren\xE9 with padding
  // becomes Ren\xC3\xA9 and can be compared with a cell read from the page.
  return Unescape(HtmlText(std::string(TrimBlanks(bytes))));
}

// A standings line after its sixteen blanks: the name and the numbers. Results
// writes "NAME  TOTAL (AVERAGE)", impscore "NAME  IMPS  TOTAL".
Row SplitStandingsLine(const std::string& line, bool results) {
  // The caller has made sure that the line is longer than sixteen characters. The rest is read
  // from the right, because a name may itself hold blanks or brackets.
  std::string rest = line.substr(16);
  Row numbers;
  if (results) {
    const std::size_t bracket = rest.rfind(" (");
    // Drops the blank and bracket before the average and the closing bracket after it: "Ann   23.0
    // (57.50)" gives 57.50 and leaves "Ann   23.0".
    numbers.push_back(rest.substr(bracket + 2, rest.size() - bracket - 3));
    rest.resize(bracket);
  }
  // Takes one number for results and two for impscore, putting each in front of those already
  // taken, so "Ann  12  23" ends as Ann, 12, 23.
  for (int k = results ? 1 : 2; k > 0; --k) {
    const std::size_t blanks = rest.rfind("  ");
    numbers.insert(numbers.begin(), rest.substr(blanks + 2));
    rest.resize(blanks);
  }
  numbers.insert(numbers.begin(), Shown(rest));
  return numbers;
}

struct ReportFile {
  std::vector<std::vector<Row>> blocks;  // rows: name, then the numbers
  std::vector<std::string> games;
};

// A report cut into files (at its "file " lines; impscore has one), each into
// its standings blocks and its game lines. Results' standings lines end in
// "TOTAL (AVERAGE)", impscore's in "IMPS  TOTAL".
std::vector<ReportFile> ReadReport(const std::string& report, bool results) {
  std::vector<ReportFile> files;
  // An impscore report has no "file " lines, so its one entry is made up front. It exists even for
  // an empty report, which RealFiles relies on when it takes element 0.
  if (!results) files.emplace_back();
  // The block being filled, or null when the next standings line must open a new one. It points
  // into a vector that grows only while this is null, so it stays valid as long as it is used.
  std::vector<Row>* block = nullptr;
  bool inFileHeader = false;
  for (const std::string& line : LinesOf(report)) {
    if (results && line.rfind("file ", 0) == 0) {
      files.emplace_back();
      block = nullptr;
      inFileHeader = true;
      continue;
    }
    // Lines ahead of the first "file " line belong to no file.
    if (files.empty()) continue;
    ReportFile& file = files.back();
    // A standings line has exactly sixteen blanks and then a name; deeper indentation does not
    // count.
    if (line.rfind(std::string(16, ' '), 0) == 0 && line.size() > 16 && line[16] != ' ') {
      if (block == nullptr) {
        file.blocks.emplace_back();
        block = &file.blocks.back();
      }
      block->push_back(SplitStandingsLine(line, results));
      continue;
    }
    // Whatever is not a standings line ends the block, so two blocks need at least one other line
    // between them, even an empty one.
    block = nullptr;
    if (line.empty() || line.rfind("Board ", 0) == 0 || line == std::string(66, '-')) continue;
    // The header lasts until the first line with a blank and a bracket, which is taken as a game.
    // Event names in the test data must therefore not hold that pair; the planted "alert(1)" has
    // no blank before its bracket.
    if (inFileHeader && line.find(" (") == std::string::npos) continue;  // event, name line
    inFileHeader = false;
    file.games.push_back(line);
  }
  return files;
}

// Every block of the report against the page's column of it, and the final
// standings row for row.
void ExpectSameStandings(const std::string& html, const std::string& report, bool results,
                         bool finished, const std::string& where) {
  const std::vector<ReportFile> files = ReadReport(report, results);
  const std::vector<std::string> sections = SectionsOf(html);
  ASSERT_EQ(sections.size(), files.size()) << where;
  std::size_t blocksCompared = 0;
  for (std::size_t f = 0; f < files.size(); ++f) {
    const ReportFile& file = files[f];
    // Results puts total and average in one cell of a single table, while impscore has separate
    // tables for the IMPs and the totals. For results both names therefore stand for the same
    // table.
    const std::vector<Table> matrix = TablesOf(sections[f], results ? "blocks" : "imps");
    const std::vector<Table> totals = TablesOf(sections[f], results ? "blocks" : "totals");
    if (file.blocks.empty()) {
      EXPECT_TRUE(matrix.empty()) << where << " file " << f;
      continue;
    }
    ASSERT_EQ(matrix.size(), 1u) << where << " file " << f;
    // A column for the names, then one for each block of the report.
    ASSERT_EQ(matrix[0].head.size(), file.blocks.size() + 1) << where << " file " << f;
    for (std::size_t b = 0; b < file.blocks.size(); ++b) {
      // The block's lines and the page's column, as (name, numbers) sorted alike.
      std::vector<Row> expected;
      std::vector<Row> found;
      for (const Row& line : file.blocks[b]) {
        expected.push_back(results ? Row{line[0], line[1] + " (" + line[2] + ")"}
                                   : Row{line[0], line[1], line[2]});
      }
      for (std::size_t r = 0; r < matrix[0].rows.size(); ++r) {
        const Row& row = matrix[0].rows[r];
        // Column 0 holds the name, so block b is column b + 1. The total is taken from the same
        // row and column of the other table, which must therefore list the players in the same
        // order.
        found.push_back(results ? Row{row[0], row[b + 1]}
                                : Row{row[0], row[b + 1], totals[0].rows[r][b + 1]});
      }
      // The page keeps one order of rows for all its blocks, while a block of the report has its
      // own. Sorting whole rows, not just names, also pairs up players of the same name by their
      // numbers.
      std::sort(expected.begin(), expected.end());
      std::sort(found.begin(), found.end());
      EXPECT_EQ(found, expected) << where << " file " << f << " block " << b;
      ++blocksCompared;
    }
  }
  // Fails when no file had a block, so an empty report cannot pass as agreement.
  EXPECT_GT(blocksCompared, 0u) << where;
  // Looked for in the whole page and not in a section, as there is one final table for all files.
  const std::vector<Table> finalTables = TablesOf(html, "final");
  if (!finished) {
    EXPECT_TRUE(finalTables.empty()) << where;
    return;
  }
  ASSERT_EQ(finalTables.size(), 1u) << where;
  // Player, total and average as the report's last block; then the percentage.
  std::vector<Row> shown;
  for (Row row : finalTables[0].rows) {
    // Cuts off the columns after the third. The minimum keeps a short row short, where a plain
    // resize would fill it up with empty cells.
    row.resize(std::min<std::size_t>(row.size(), 3));
    shown.push_back(row);
  }
  // Not sorted here, so the ranking itself must agree as well. The last file must have a block for
  // this comparison.
  EXPECT_EQ(shown, files.back().blocks.back()) << where << ": final standings";
}

// Each game row of the page written as the report writes its game line, but the
// name's padding.
void ExpectSameGames(const std::string& html, const std::string& report, const std::string& where) {
  const std::vector<ReportFile> files = ReadReport(report, true);
  const std::vector<std::string> sections = SectionsOf(html);
  ASSERT_EQ(sections.size(), files.size()) << where;
  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::vector<Table> games = TablesOf(sections[f], "games");
    ASSERT_EQ(games.size(), 1u) << where;
    ASSERT_EQ(games[0].rows.size(), files[f].games.size()) << where << " file " << f;
    for (std::size_t g = 0; g < files[f].games.size(); ++g) {
      const Row& c = games[0].rows[g];
      std::string points = c[3];
      // The report sets the points right-aligned in three characters, so "50" on the page is
      // compared as " 50".
      if (points.size() < 3) points.insert(0, 3 - points.size(), ' ');
      const std::string tail = ' ' + c[0] + "  " + c[2] + "  " + points + " (" + c[4] +
                               " played by " + c[5] + " (" + c[6] + ") made " + c[7] + ')';
      // Decoded like the page but not trimmed, so both sides are in UTF-8 and their lengths can be
      // compared.
      const std::string line = Unescape(HtmlText(files[f].games[g]));
      // Stops before the subtraction below, which would wrap round to a huge position if the line
      // were shorter than the tail.
      ASSERT_GE(line.size(), tail.size()) << where;
      EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << where << " game " << g;
      // What stands before the tail is the padded name and nothing else.
      EXPECT_EQ(TrimBlanks(line.substr(0, line.size() - tail.size())), c[1]) << where;
    }
  }
}

// The program's exit status, its console thrown away.
int Run(const char* program, const std::vector<std::string>& arguments,
        const std::string& dir = std::string()) {
  return testing::RunBuiltProgram(program, arguments, testing::kNullDevice,
                                  testing::kNullDevice, testing::kNullDevice, dir);
}

// Results is given no file name and works on the folder it runs in. The exit status is asserted
// first, so pages are not read after a failed run; the assertion leaves this helper only, and the
// calling test goes on.
void CheckResultsIn(const std::string& dir, const std::string& where) {
  ASSERT_EQ(Run("results", {"--html"}, dir), 0) << where;
  const std::string html = ReadFile(dir + "/results.html");
  const std::string report = ReadFile(dir + "/results.res");
  ExpectSameStandings(html, report, true, true, where);
  ExpectSameGames(html, report, where);
}

// Impscore is given one file and leaves its page and report beside it under the same base name.
void CheckImpscoreOn(const std::string& dir, const std::string& base, bool finished,
                     const std::string& where) {
  ASSERT_EQ(Run("impscore", {"--html", base + ".pbn"}, dir), 0) << where;
  ExpectSameStandings(ReadFile(dir + "/" + base + ".html"), ReadFile(dir + "/" + base + ".imp"),
                      false, finished, where);
}

// The folders are copied because the programs write their output next to the input. A copy takes
// the last part of its path as its name, so missing_play/in is found under "in".
TEST(HtmlAgreementTest, ExampleSessions) {
  ScratchDir dir;
  for (const char* folder : {"/examples/club", "/examples/imp", "/tests/impscore/missing_play/in"}) {
    const std::filesystem::path from = std::string(KROKIT_SOURCE_DIR) + folder;
    std::filesystem::copy(from, from.filename(), std::filesystem::copy_options::recursive);
  }
  CheckResultsIn(dir.path() + "/club", "examples/club");
  CheckImpscoreOn(dir.path() + "/imp", "evening", true, "examples/imp");
  CheckImpscoreOn(dir.path() + "/in", "gap", true, "a game without a Play tag");
}

TEST(HtmlAgreementTest, GeneratedSessions) {
  if (!testing::kPosixHost) GTEST_SKIP() << testing::PosixOnly("the input generator of bench/");
  ScratchDir dir;
  const std::string gen = std::string(KROKIT_BIN_DIR) + "/../bench/krokit-gen";
  struct Case {
    const char* options;
  } cases[] = {{"--boards 27 --players 6 --results 9 --seed 3"},
               {"--boards 40 --players 13 --results 4 --seed 5 --average"},
               {"--boards 2 --players 1 --results 3 --seed 8"}};
  int n = 0;
  for (const Case& c : cases) {
    const std::string where = std::string("krokit-gen club ") + c.options;
    // A folder of its own for each case, s0, s1 and s2, so that files of one session cannot be
    // taken up by the next.
    const std::string session = dir.path() + "/s" + std::to_string(n++);
    testing::MakeDir(session);
    // The quotes keep the shell from splitting a folder name that has blanks in it.
    const std::string made = gen + " club '" + session + "' " + c.options;
    ASSERT_EQ(testing::RunShell(made + " > /dev/null 2>&1"), 0) << where;
    CheckResultsIn(session, where);
    CheckImpscoreOn(session, "club", true, where);
  }
}

// Names with markup and Latin-1 letters, an event that would be a script.
TEST(HtmlAgreementTest, PlantedNames) {
  ScratchDir dir;
  const char* const names[] = {"<b>x</b>&", "Ren\xE9 M\xFCller", "O'Kro"};
  // By board, then by player. In night.txt these scores earn 2.0, 0.0 and 4.0 on board 1 and 2.0,
  // 4.0 and 0.0 on board 2, so the points of each player add up to 4.0. A changed score needs its
  // line there too.
  const char* const scores[][3] = {{"420", "-50", "450"}, {"620", "650", "-100"}};
  std::string pbn;
  for (int board = 1; board <= 2; ++board) {
    for (int p = 0; p < 3; ++p) {
      // Besides the names, the event and the contract carry markup, so the heading and the game
      // table are put to the test as well.
      pbn += "[Event \"<script>alert(1)</script> Caf\xE9\"]\r\n[Board \"" + std::to_string(board) +
             "\"]\r\n[South \"" + names[p] +
             "\"]\r\n[Declarer \"S\"]\r\n[Contract \"4S<i>\"]\r\n"
             "[Result \"10\"]\r\n[Score \"NS " +
             scores[board - 1][p] +
             "\"]\r\n"
             "[Play \"W\"]\r\nH2 H3 HK HA\r\n*\r\n\r\n";
    }
  }
  // Plain names land in the scratch folder, the same one that is passed to the two checks as
  // dir.path().
  WriteFile("night.pbn", pbn);
  WriteFile("night.txt",
            "Club\r\nMatchpoints, Top   4\r\n\r\n  Board - 01\r\n\r\n    450  4.0\r\n"
            "    420  2.0\r\n    -50  0.0\r\n\r\n  Board - 02\r\n\r\n    650  4.0\r\n"
            "    620  2.0\r\n   -100  0.0\r\n");
  CheckResultsIn(dir.path(), "planted names: results");
  CheckImpscoreOn(dir.path(), "night", true, "planted names: impscore");
  for (const char* page : {"results.html", "night.html"}) {
    const std::string html = ReadFile(page);
    EXPECT_EQ(html.find("<b>"), std::string::npos) << page;
    EXPECT_EQ(html.find("<i>"), std::string::npos) << page;
    // Left without its closing bracket, so that a script tag with attributes would be found too.
    EXPECT_EQ(html.find("<script"), std::string::npos) << page;
    EXPECT_NE(html.find("&lt;b&gt;x&lt;/b&gt;&amp;"), std::string::npos) << page;
    EXPECT_NE(html.find("Ren\xC3\xA9 M\xC3\xBCller"), std::string::npos) << page;
    EXPECT_NE(html.find("<h2>&lt;script&gt;alert(1)&lt;/script&gt; Caf\xC3\xA9</h2>"),
              std::string::npos)
        << page;
    EXPECT_NE(html.find("O&#39;Kro"), std::string::npos) << page;
  }
}

// impscore on each real file it scores.
TEST(HtmlAgreementTest, RealFiles) {
  const std::vector<std::string> names = testing::RealPbnNames();
  if (names.empty()) GTEST_SKIP() << testing::NoRealPbnFiles();
  ScratchDir dir;
  int compared = 0;
  for (const std::string& name : names) {
    // Each real file is written over the one before, and so are the report and page made from it.
    // That is why a run that fails must be skipped before anything is read: the files of the last
    // run may still be there.
    WriteFile("game.pbn", ReadFile(testing::RealPbnFolder() + "/" + name));
    // Status 1: a report known to be wrong, written to its end all the same.
    if (testing::RunBuiltProgram("impscore", {"--html", "game.pbn"}, testing::kNullDevice,
                                 "console.out", testing::kNullDevice) > 1)
      continue;
    const std::string report = ReadFile("game.imp");
    // ExpectSameStandings demands at least one compared block, so a report without standings is
    // passed over here.
    if (ReadReport(report, false)[0].blocks.empty()) continue;
    ExpectSameStandings(ReadFile("game.html"), report, false, true, name);
    ++compared;
  }
  // Files may be skipped one by one, but at least one must have been compared for the test to mean
  // anything.
  EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace krokit
