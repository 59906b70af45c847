/*
 * Builds an HTML document in memory and then writes it out whole. HtmlPage gathers finished markup
 * in body_ as sections and paragraphs are added, and Finish wraps that in the head, the style
 * sheet and the title. TableHtml keeps no state and returns a fragment whose class names
 * ("scroll", "n") the style sheet gives their look. Text goes through HtmlText once, at the moment
 * it joins the markup, so body_ must not go through it again. The WriteHtmlFile functions take a
 * document as it stands and add nothing to it.
 */
#include "common/page/htmlpage.h"

#include <algorithm>

#include "common/dos/textfile.h"

namespace krokit {

// The columns decide how a cell is marked up, the rows how many cells there are: a short row is
// not padded and a long one is not cut.
std::string TableHtml(const HtmlTable& table) {
  std::string out = "<div class=\"scroll\">\n<table";
  if (!table.className.empty()) out += " class=\"" + HtmlText(table.className) + '"';
  out += ">\n";
  if (!table.caption.empty()) out += "<caption>" + HtmlText(table.caption) + "</caption>\n";
  out += "<thead><tr>";
  for (const HtmlTable::Column& column : table.columns)
    out +=
        std::string(column.numeric ? "<th class=\"n\">" : "<th>") + HtmlText(column.head) + "</th>";
  out += "</tr></thead>\n<tbody>\n";
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const std::vector<std::string>& row = table.rows[r];
    // rowClasses runs parallel to rows but may be shorter; a row past its end, or with an empty
    // class, gets a plain tr.
    const bool marked = r < table.rowClasses.size() && !table.rowClasses[r].empty();
    out += marked ? "<tr class=\"" + HtmlText(table.rowClasses[r]) + "\">" : std::string("<tr>");
    for (std::size_t c = 0; c < row.size(); ++c) {
      // The bounds checks let a row outrun the columns: with 3 columns and 5 cells, cells 3 and 4
      // become plain td without a class.
      const bool numeric = c < table.columns.size() && table.columns[c].numeric;
      const bool header = c < table.columns.size() && table.columns[c].rowHeader;
      const char* cell = header ? "th" : "td";
      // A cell may be both, giving th with scope "row" and class "n"; the closing tag reuses the
      // same name so that the two match.
      out += std::string("<") + cell + (header ? " scope=\"row\"" : "") +
             (numeric ? " class=\"n\">" : ">") + HtmlText(row[c]) + "</" + cell + ">";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n</div>\n";
  return out;
}

namespace {

// Ink on paper and on a phone alike: no colours the chart's lines do not need,
// wide tables scroll inside their box on a narrow screen and break across pages
// on paper.
constexpr const char* kStyleSheet = R"(
:root { color-scheme: light; }
body { font: 15px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, sans-serif;
  color: #1a1a1a; background: #fff; margin: 0 auto; max-width: 64rem; padding: 0 1rem 2rem; }
h1 { font-size: 1.55rem; margin: 1.2rem 0 0.4rem; }
h2 { font-size: 1.25rem; margin: 2rem 0 0.3rem; padding-top: 0.8rem; border-top: 2px solid #ccc; }
p { margin: 0.3rem 0; }
.scroll { overflow-x: auto; max-width: 100%; }
table { border-collapse: collapse; margin: 0.4rem 0 1.2rem; font-variant-numeric: tabular-nums;
  min-width: min(100%, 32rem); }
caption { text-align: left; font-weight: 600; padding: 0.3rem 0; }
th, td { padding: 0.2rem 0.6rem; border-bottom: 1px solid #ddd; text-align: left; white-space: nowrap; }
thead th { border-bottom: 2px solid #999; }
tbody th { font-weight: 600; }
.n { text-align: right; }
tbody tr:nth-child(even) { background: #f6f6f6; }
tbody tr.robot { background: #ffe08a; font-weight: 700; }
figure.chart { margin: 0.8rem 0 1.2rem; }
figcaption { font-weight: 600; margin-bottom: 0.3rem; }
svg.plot { display: block; width: 100%; min-width: 30rem; max-width: 52rem; height: auto; }
svg.plot text { font: 12px system-ui, sans-serif; fill: #333; }
svg.plot text.title { font-size: 13px; fill: #1a1a1a; }
.grid { stroke: #8c8c8c; stroke-width: 0.6; stroke-dasharray: 1 3; fill: none; }
.axis { stroke: #555; stroke-width: 1.2; fill: none; }
.zero { stroke: #767676; stroke-width: 1; stroke-dasharray: 3 3; fill: none; }
polyline.series { fill: none; stroke-width: 2.2; stroke-linejoin: round; }
.legend { list-style: none; padding: 0; margin: 0.4rem 0; display: flex; flex-wrap: wrap; gap: 0.2rem 1.2rem; }
.legend li { display: flex; align-items: center; gap: 0.35rem; }
.legend svg { flex: none; }
@media (max-width: 40rem) {
  body { font-size: 14px; padding: 0 0.5rem 1.5rem; }
  table { font-size: 13px; }
  th, td { padding: 0.15rem 0.3rem; }
  svg.plot { min-width: 20rem; }
  svg.plot text { font-size: 20px; }
  svg.plot text.title { font-size: 21px; }
}
@media print {
  body { max-width: none; font-size: 10pt; padding: 0; }
  .scroll { overflow: visible; }
  tbody tr:nth-child(even) { background: none; }
  table { font-size: 9pt; }
  th, td { padding: 0.1rem 0.4rem; }
  h2 { break-after: avoid; }
  figure.chart, tr, caption { break-inside: avoid; }
  svg.plot { min-width: 0; max-width: 100%; }
}
)";

}  // namespace

HtmlPage::HtmlPage(std::string_view title) : title_(title) {}

// Sections never nest: a new heading first closes the one still open. Paragraphs added before the
// first heading land straight under the h1.
void HtmlPage::Section(std::string_view heading) {
  if (inSection_) body_ += "</section>\n";
  body_ += "<section>\n<h2>" + HtmlText(heading) + "</h2>\n";
  inSection_ = true;
}

void HtmlPage::Paragraph(std::string_view text) { body_ += "<p>" + HtmlText(text) + "</p>\n"; }

std::string HtmlPage::Finish() {
  if (inSection_) body_ += "</section>\n";
  // Cleared so that a second call does not append another closing tag to body_.
  inSection_ = false;
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>" +
      HtmlText(title_) + "</title>\n<style>" + kStyleSheet +
      "</style>\n</head>\n<body>\n<main>\n<h1>" + HtmlText(title_) + "</h1>\n" + body_ +
      "</main>\n</body>\n</html>\n";
  std::string lines;
  // Room for one CR per 16 bytes: a page of 16000 bytes reserves 17000. More line ends than that
  // only cost a reallocation.
  lines.reserve(page.size() + page.size() / 16);
  for (const char c : page) {
    // Markup and style sheet use a bare LF, which becomes CR LF here; a CR LF already in the page
    // would come out as CR CR LF.
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return lines;
}

// Closes the file but does not commit it: that is left to the caller, who owns the writer.
void WriteHtmlFile(TextWriter& file, std::string_view name, std::string_view document,
                   const std::vector<std::string>& inputs) {
  file.CreateReplacement(name, inputs);
  file.Write(document);
  file.Close();
}

// For a single file: the local writer is committed only after the write and the close have
// returned.
void WriteHtmlFile(std::string_view name, std::string_view document) {
  TextWriter file;
  WriteHtmlFile(file, name, document);
  file.Commit();
}

}  // namespace krokit
