/*
 * Checks the HTML writer from the smallest piece up: text is decoded and escaped, charts and
 * tables are built out of such text, and a page gathers sections, paragraphs and charts until
 * Finish returns the document. The tests look for exact fragments in the returned string and count
 * them, so a change of spacing or attribute order in the markup can fail here too. ThreePlayers
 * gives the chart that the first chart test and the page test share. The last test writes a page
 * to disk and expects a RunError where the path cannot be written.
 */
#include "common/page/htmlpage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/base/runerror.h"
#include "tests/unit/scratch.h"

namespace krokit {
namespace {

using testing::Occurrences;

// Bytes are judged as a whole string: one byte that breaks UTF-8 makes all of it Latin-1, so in
// \xC3\xA9\xE9x even the valid pair \xC3\xA9 comes out as two letters. A sequence of several bytes
// cut off at the end, such as \xE2\x80, is dropped instead.
TEST(HtmlTextTest, EscapesAndDecodes) {
  struct Case {
    const char* name;
    // Sized strings, since a plain pointer would end the nul case after its first letter. Some
    // literals are split after a hex escape because the next letter is a hex digit too: \x01b
    // would be read as one escape.
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"markup", "<b>x</b>&", "&lt;b&gt;x&lt;/b&gt;&amp;"},
      {"quotes", "a\"b'c", "a&quot;b&#39;c"},
      {"entity stays text", "&amp;", "&amp;amp;"},
      {"latin-1", "Ren\xE9 M\xFCller", "Ren\xC3\xA9 M\xC3\xBCller"},
      {"latin-1 top bytes", "\xA0\xFF", "\xC2\xA0\xC3\xBF"},
      {"utf-8 stays", "Ren\xC3\xA9", "Ren\xC3\xA9"},
      {"utf-8 three bytes", "a\xE2\x80\x94z", "a\xE2\x80\x94z"},
      {"utf-8 cut at the end", "\xC3\xA9t\xE2\x80", "\xC3\xA9t"},
      {"a lone lead at the end is latin-1", "Jos\xC3", "Jos\xC3\x83"},
      {"invalid utf-8 means latin-1", "\xC3\xA9\xE9x", "\xC3\x83\xC2\xA9\xC3\xA9x"},
      {"overlong is not utf-8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"windows bytes", "\x80\x96", "\xE2\x82\xAC\xE2\x80\x93"},
      {"unassigned windows byte", "\x81", "\xEF\xBF\xBD"},
      {"controls",
       std::string("a\x01"
                   "b\x7F",
                   4),
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"},
      {"line ends are blanks", "a\r\nb\tc", "a  b c"},
      {"nul", std::string("a\0b", 3),
       "a\xEF\xBF\xBD"
       "b"},
      {"empty", "", ""},
      // Code points that are no characters may not stand on a page.
      {"noncharacters", "a\xEF\xBF\xBF\xEF\xB7\x90\xF0\x9F\xBF\xBEz",
       "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz"},
      {"a character beside them", "\xEF\xB7\xB0", "\xEF\xB7\xB0"},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlText(c.bytes), c.expected) << c.name;
  EXPECT_EQ(TrimBlanks("  Ann   "), "Ann");
  EXPECT_EQ(TrimBlanks("   "), "");
}

LineChart ThreePlayers() {
  LineChart chart;
  chart.title = "Average per board";
  chart.xTitle = "Board";
  chart.yTitle = "Matchpoints";
  chart.xLabels = {"1", "2", "3"};
  // A series is a name, its values and the texts to show for them. The first one's name is padded
  // and its last text, 7.7, differs from the value 7.65; the other two leave the texts out.
  chart.series = {{"Kro      ", {7.0, 6.5, 7.65}, {"7.0", "6.5", "7.7"}},
                  {"<b>x</b>&", {4.0, 3.25, 2.8}, {}},
                  {"Ren\xE9", {0.0, -1.5}, {}}};  // ends a board early
  return chart;
}

// The values run from -1.5 to 7.65, so the value axis is expected to reach from -2 to 8, the
// labels looked for below.
TEST(ChartTest, OneLineAndAMarkerPerPoint) {
  const std::string html = ChartHtml(ThreePlayers());
  EXPECT_EQ(Occurrences(html, "<polyline class=\"series\""), 3u);
  EXPECT_EQ(Occurrences(html, "<li>"), 3u);          // legend
  // The comma straight after the name also shows that the padding of "Kro      " has been trimmed.
  EXPECT_EQ(Occurrences(html, "<title>Kro, "), 3u);  // a marker per point
  EXPECT_EQ(Occurrences(html, "<title>Ren\xC3\xA9, "), 2u);
  // The marker shows the text given with the point, not the value 7.65 itself.
  EXPECT_NE(html.find("<title>Kro, 3: 7.7</title>"), std::string::npos);
  // The name with markup is text everywhere it stands, never a tag.
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(Occurrences(html, "&lt;b&gt;x&lt;/b&gt;&amp;"), 5u);  // line, 3 markers, legend
  // Board labels on the x axis, values on the y axis, both axis titles.
  for (const char* label : {">1</text>", ">2</text>", ">3</text>", ">Board</text>",
                            ">Matchpoints</text>", ">-2</text>", ">8</text>"})
    EXPECT_NE(html.find(label), std::string::npos) << label;
  // Distinct colours and markers for the three lines.
  EXPECT_NE(html.find("stroke=\"#0072b2\""), std::string::npos);
  EXPECT_NE(html.find("stroke=\"#d55e00\""), std::string::npos);
  EXPECT_NE(html.find("stroke=\"#009e73\""), std::string::npos);
}

// Every line colour stands out from the white page at 3:1 at least.
TEST(ChartTest, EveryColourAtLeast3To1AgainstWhite) {
  LineChart chart;
  chart.xLabels = {"1"};
  for (int p = 0; p < 10; ++p) chart.series.push_back({"P" + std::to_string(p), {1.0 * p}, {}});
  const std::string html = ChartHtml(chart);
  // Turns a colour channel of 0 to 255 into linear light, as the WCAG contrast formula needs it: 0
  // gives 0 and 255 gives 1.
  const auto linear = [](int c) {
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  std::size_t colours = 0;
  for (std::size_t at = html.find("stroke=\"#"); at != std::string::npos;
       at = html.find("stroke=\"#", at + 1)) {
    // The search text stroke="# is nine characters long, so the six hex digits begin at + 9.
    const std::string hex = html.substr(at + 9, 6);
    const int rgb = std::stoi(hex, nullptr, 16);
    // Red is the top byte, then green, then blue. For #0072b2 the luminance is about 0.153 and the
    // ratio 1.05 / 0.203, about 5.2; a ratio of 3 allows a luminance of 0.30 at most.
    const double luminance = 0.2126 * linear(rgb >> 16) + 0.7152 * linear((rgb >> 8) & 0xFF) +
                             0.0722 * linear(rgb & 0xFF);
    EXPECT_GE(1.05 / (luminance + 0.05), 3.0) << "#" << hex;
    ++colours;
  }
  // The count also keeps the loop honest: with no colour found, it would pass without checking
  // anything.
  EXPECT_EQ(colours, 20u);  // each line and its legend key
}

TEST(ChartTest, EdgeShapes) {
  // A single point leaves no spread on either axis, so scaling by the spread would divide zero by
  // zero and print nan as a coordinate.
  LineChart one;
  one.xLabels = {"1"};
  one.series = {{"Solo", {0.0}, {"0.0"}}};  // one point, every value equal
  std::string html = ChartHtml(one);
  EXPECT_EQ(Occurrences(html, "<polyline class=\"series\""), 1u);
  // The middle of the plot, which begins right of the widest value label ("-1.0").
  EXPECT_NE(html.find("points=\"388.0,"), std::string::npos);
  EXPECT_EQ(html.find("nan"), std::string::npos);

  LineChart none;
  html = ChartHtml(none);
  // The search text leaves out the class, so a polyline of whatever kind would be caught on an
  // empty chart.
  EXPECT_EQ(Occurrences(html, "<polyline"), 0u);
  EXPECT_EQ(html.find("nan"), std::string::npos);

  // Sixty boards: not every board is labelled, the last one is.
  LineChart many;
  for (int b = 1; b <= 60; ++b) many.xLabels.push_back(std::to_string(b));
  for (int p = 0; p < 12; ++p)
    many.series.push_back({"P" + std::to_string(p), {0.5 * p, 0.25}, {}});
  html = ChartHtml(many);
  EXPECT_EQ(Occurrences(html, "<polyline class=\"series\""), 12u);
  EXPECT_NE(html.find("\"middle\">60</text>"), std::string::npos);
  EXPECT_NE(html.find("\"middle\">1</text>"), std::string::npos);
  // The "middle" in the search text limits it to centred texts, so a 2 standing elsewhere on the
  // chart does not count.
  EXPECT_EQ(html.find("\"middle\">2</text>"), std::string::npos);
  // Past the ten colours a line is dashed.
  EXPECT_NE(html.find("stroke-dasharray=\"7 4\""), std::string::npos);
}

TEST(TableTest, CellsEscapedNumbersRight) {
  HtmlTable table;
  table.caption = "Final <standings>";
  table.className = "standings";
  // The flag marks a column of numbers; its cells carry class "n", as the row below shows.
  table.columns = {{"Player", false}, {"Total", true}};
  table.rows = {{"<i>A</i>", "23.0"}, {"Ren\xE9", "-1.5"}};
  const std::string html = TableHtml(table);
  EXPECT_NE(html.find("<table class=\"standings\">"), std::string::npos);
  EXPECT_NE(html.find("<caption>Final &lt;standings&gt;</caption>"), std::string::npos);
  EXPECT_NE(html.find("<tr><td>&lt;i&gt;A&lt;/i&gt;</td><td class=\"n\">23.0</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<td>Ren\xC3\xA9</td>"), std::string::npos);
}

TEST(HtmlPageTest, SelfContainedDocument) {
  HtmlPage page("Results <&>");
  page.Section("Event \"Caf\xE9\"");
  page.Paragraph("file a.pbn");
  page.Chart(ThreePlayers());
  const std::string html = page.Finish();
  // rfind with position 0 can match at the very start alone, so this asks whether the page begins
  // with the doctype.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\r\n", 0), 0u);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("name=\"viewport\""), std::string::npos);
  EXPECT_NE(html.find("@media print"), std::string::npos);
  EXPECT_NE(html.find("@media (max-width"), std::string::npos);
  EXPECT_NE(html.find("<title>Results &lt;&amp;&gt;</title>"), std::string::npos);
  EXPECT_NE(html.find("<h2>Event &quot;Caf\xC3\xA9&quot;</h2>"), std::string::npos);
  EXPECT_EQ(Occurrences(html, "<section>"), Occurrences(html, "</section>"));
  // Nothing to run, nothing to fetch.
  for (const char* absent : {"<script", "http:", "https:", "src=", "href=", "@import", "url("})
    EXPECT_EQ(html.find(absent), std::string::npos) << absent;
  // Every line ends with CR LF.
  EXPECT_EQ(Occurrences(html, "\n"), Occurrences(html, "\r\n"));
  // Nine characters: seven for the closing tag and two for CR LF.
  EXPECT_EQ(html.substr(html.size() - 9), "</html>\r\n");
}

TEST(HtmlPageTest, WriteFailureIsTheRunTimeError) {
  testing::ScratchDir scratch;
  // This write must succeed and come first: it makes the page.html that is set read-only below for
  // the second case.
  WriteHtmlFile("page.html", HtmlPage("x").Finish());
  EXPECT_EQ(testing::ReadFile("page.html"), HtmlPage("x").Finish());
  struct Case {
    const char* name;
    int code;
  } cases[] = {{"missing/page.html", kPathNotFound}, {"page.html", kAccessDenied}};
  chmod("page.html", 0444);  // read-only to the kit, whoever runs it
  for (const Case& c : cases) {
    try {
      WriteHtmlFile(c.name, HtmlPage("x").Finish());
      ADD_FAILURE() << c.name << ": no run-time error";
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), c.code) << c.name;
    }
  }
}

}  // namespace
}  // namespace krokit
