/*
 * Checks the HTML standings page from two sides: the page's file name comes from the report's
 * name, and the page text is built from a RunStandings filled by hand, first as an unfinished run
 * and then with the same data marked finished.
 */
#include <gtest/gtest.h>

#include <string>

#include "impscore/page.h"

namespace krokit::impscore {
namespace {

TEST(ImpPageTest, PageNameForTheReport) {
  struct Case {
    const char* report;
    const char* page;
  } cases[] = {
      {"evening.imp", "evening.html"},
      {"c:\\games\\Night.imp", "c:\\games\\Night.html"},
      {"a.b/night.imp", "a.b/night.html"},
      {"a.b/imp", "a.b/imp.html"},
      {"imp", "imp.html"},
      {"x.y.imp", "x.y.html"},
      {"dir.x\\gimp", "dir.x\\gimp.html"},
  };
  // Only a dot in the last part of the path starts an extension, so a.b/imp keeps its folder and
  // gains .html.
  for (const Case& c : cases) EXPECT_EQ(PageNameFor(c.report), c.page) << c.report;
}

// A run stopped at a missing Play tag: the blocks written so far, no final standings.
TEST(ImpPageTest, StoppedRunHasNoFinalStandings) {
  RunStandings standings;
  standings.kept = true;
  FileStandings file{"gap.pbn", "gap.imp", "Event \"Gap\"", {"Ann  ", "Carl "}, {}, {}};
  file.blocks.push_back({1, {{2, 1.0, 0, 1}, {1, -1.0, 0, -1}}});
  standings.files.push_back(file);
  std::string html = ImpPage(standings);
  EXPECT_NE(html.find("<h2>Gap</h2>"), std::string::npos);
  EXPECT_EQ(html.find("class=\"final\""), std::string::npos);
  EXPECT_NE(html.find("without a Play tag"), std::string::npos);
  // The block names players by their place counted from 1, so place 2 is Carl, and the blanks that
  // pad his name are gone from the cell.
  EXPECT_NE(html.find("<tr><th scope=\"row\">Carl</th><td class=\"n\">1</td></tr>"), std::string::npos);
  EXPECT_NE(html.find("<title>IMP standings: Gap</title>"), std::string::npos);
  standings.finished = true;
  html = ImpPage(standings);
  EXPECT_NE(html.find("<table class=\"final\">"), std::string::npos);
  EXPECT_EQ(html.find("without a Play tag"), std::string::npos);
}

}  // namespace
}  // namespace krokit::impscore
