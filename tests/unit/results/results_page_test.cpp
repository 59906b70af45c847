#include <gtest/gtest.h>

#include <string>

#include "results/page.h"
#include "tests/unit/scratch.h"

namespace krokit::results {
namespace {

using testing::Occurrences;

// Three files: one of a single board (no block in the report), one whose last
// board's standings the report leaves out, and the last with the final standings.
TEST(ResultsPageTest, FinalStandingsOnlyForTheLastFile) {
  RunStandings standings;
  standings.kept = true;
  standings.finished = true;
  standings.files.push_back({"one.pbn", "one.txt", "nil", {"Solo"}, {}, {}});
  standings.files.push_back({"two.pbn", "two.txt", "Event \"Two\"", {"Ann", "Bob"}, {}, {}});
  standings.files[1].blocks.push_back({1, {{2, 4.0, 4.0, 0}, {1, 2.0, 2.0, 0}}});
  standings.files.push_back({"three.pbn", "three.txt", "Event \"Three\"", {"Cy"}, {}, {}});
  standings.files[2].blocks.push_back({1, {{1, 5.0, 5.0, 0}}});
  standings.files[2].blocks.push_back({2, {{1, 6.25, 3.125, 0}}});
  standings.files[2].games.push_back({2, 1, 1.25, "420", "4S", "S", "HK", "10"});
  const std::string html = ResultsPage(standings);
  EXPECT_EQ(Occurrences(html, "<section>"), 3u);
  EXPECT_NE(html.find("<h2>one.pbn</h2>"), std::string::npos);  // no Event tag: "nil"
  EXPECT_NE(html.find("results.res holds no standings for this file."), std::string::npos);
  EXPECT_EQ(Occurrences(html, "are not in results.res"), 1u);
  EXPECT_EQ(Occurrences(html, "<table class=\"final\">"), 1u);
  EXPECT_GT(html.find("<table class=\"final\">"), html.find("<h2>Three</h2>"));
  // Rounded as the report rounds, halves away from zero.
  EXPECT_NE(html.find("<td class=\"n\">6.3 (3.1)</td>"), std::string::npos);
  EXPECT_NE(html.find("<tr><td>Cy</td><td class=\"n\">6.3</td><td class=\"n\">3.1</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><td class=\"n\">2</td><td>Cy</td><td class=\"n\">420</td>"
                      "<td class=\"n\">1.3</td><td>4S</td><td>S</td><td>HK</td><td>10</td></tr>"),
            std::string::npos);
  EXPECT_EQ(Occurrences(html, "<polyline class=\"series\""), 3u);  // Ann, Bob; Cy
}

}  // namespace
}  // namespace krokit::results
