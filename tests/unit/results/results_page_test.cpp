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
  // No top in the listing: no percentage.
  // Each player's row is headed by the name.
  EXPECT_NE(html.find("<tr><th scope=\"row\">Cy</th><td class=\"n\">6.3</td><td class=\"n\">3.1</td>"
                      "<td class=\"n\"></td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><td class=\"n\">2</td><th scope=\"row\">Cy</th><td class=\"n\">420</td>"
                      "<td class=\"n\">1.3</td><td>4S</td><td>S</td><td>HK</td><td>10</td>"
                      "<td class=\"n\"></td></tr>"),
            std::string::npos);
  EXPECT_EQ(Occurrences(html, "<polyline class=\"series\""), 3u);  // Ann, Bob; Cy
  // The first file has no Event tag: its name and date stand in the title.
  standings.files[0].dateText = "2027.01.01";
  EXPECT_NE(ResultsPage(standings).find("<title>Results: one.pbn, 2027.01.01</title>"),
            std::string::npos);
}

// The field of a board: the listing's results highest first, the robot's games
// placed among them (after an equal listed score) and marked, every number also
// as a percentage of the top; the final standings with the average's percentage.
TEST(ResultsPageTest, FieldOfEachBoardWithTheRobotsGames) {
  RunStandings standings;
  standings.kept = true;
  standings.finished = true;
  standings.files.push_back({"kro.pbn", "kro.txt", "Event \"Club\"", {"Kro", "Ub "}, {}, {}});
  FileStandings& file = standings.files[0];
  file.top = 8;
  file.blocks.push_back({1, {{1, 7.0, 7.0, 0}, {2, 4.0, 4.0, 0}}});
  file.games.push_back({1, 1, 7.0, "450", "4S", "S", "D8", "11"});
  file.games.push_back({1, 2, 4.0, "420", "4S", "S", "D8", "10"});
  file.games.push_back({1, 3, 0.0, "-200", "4S", "S", "D8", "8"});
  // A game of nobody in the roster shows its own South, as the report's line does.
  file.games.push_back({1, 0, 0.0, "-300", "4S", "S", "D8", "7", "Zoe"});
  file.fields.push_back({1, {{620, 8.0}, {420, 4.0}, {170, 2.0}, {-50, 0.0}}});
  file.fields.push_back({2, {}});
  const std::string html = ResultsPage(standings);
  EXPECT_EQ(Occurrences(html, "<table class=\"field\">"), 2u);
  const std::size_t field = html.find("<table class=\"field\">");
  const std::string rows[] = {
      "<tr><td class=\"n\">620</td><td class=\"n\">8.0</td><td class=\"n\">100.0</td><td></td></tr>",
      "<tr class=\"robot\"><td class=\"n\">450</td><td class=\"n\">7.0</td><td class=\"n\">87.5</td>"
      "<td>Kro</td></tr>",
      "<tr><td class=\"n\">420</td><td class=\"n\">4.0</td><td class=\"n\">50.0</td><td></td></tr>",
      "<tr class=\"robot\"><td class=\"n\">420</td><td class=\"n\">4.0</td><td class=\"n\">50.0</td>"
      "<td>Ub</td></tr>",
      "<tr><td class=\"n\">170</td><td class=\"n\">2.0</td><td class=\"n\">25.0</td><td></td></tr>",
      "<tr><td class=\"n\">-50</td><td class=\"n\">0.0</td><td class=\"n\">0.0</td><td></td></tr>",
      "<tr class=\"robot\"><td class=\"n\">-200</td><td class=\"n\">0.0</td><td class=\"n\">0.0</td>"
      "<td></td></tr>",
      "<tr class=\"robot\"><td class=\"n\">-300</td><td class=\"n\">0.0</td><td class=\"n\">0.0</td>"
      "<td>Zoe</td></tr>",
  };
  std::size_t at = field;
  for (const std::string& expected : rows) {
    const std::size_t found = html.find(expected, at);
    ASSERT_NE(found, std::string::npos) << expected;
    at = found + expected.size();
  }
  EXPECT_LT(at, html.find("<table class=\"field\">", field + 1));
  EXPECT_NE(html.find("<tr><th scope=\"row\">Kro</th><td class=\"n\">7.0</td><td class=\"n\">7.0</td>"
                      "<td class=\"n\">87.5</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<td>S</td><td>D8</td><td>11</td><td class=\"n\">87.5</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("Zoe</th><td class=\"n\">-300</td>"), std::string::npos);
}

}  // namespace
}  // namespace krokit::results
