#pragma once
// A self-contained HTML5 page beside a report: inline CSS (a print sheet and a
// narrow-screen rule with it) and inline SVG charts, no script, nothing fetched.
// Every text handed in is bytes as a file held them; the page escapes them and
// writes them as UTF-8.

#include <string>
#include <string_view>
#include <vector>

#include "common/dos/textfile.h"
#include "common/page/htmlchart.h"
#include "common/page/htmltext.h"

namespace krokit {

// A table of a page: a caption, a head row and rows of cells.
struct HtmlTable {
  struct Column {
    std::string head;
    bool numeric = false;  // right-aligned
    bool rowHeader = false;  // its cells name their rows (th scope="row"): the players
  };
  std::string caption;
  std::string className;  // what a reader or a test finds the table by
  std::vector<Column> columns;
  std::vector<std::vector<std::string>> rows;  // cells as bytes from the run
  // A class for each row that has one ("robot": a row the page marks); empty for
  // a table whose rows have none.
  std::vector<std::string> rowClasses = {};
};

std::string TableHtml(const HtmlTable& table);

// Writes `document` as a new file of `name` (the DOS name rules hold) into `file`,
// closed but not yet in the place of the old one: `file.Commit()` puts it there
// (TextWriter::CreateReplacement, `inputs` refused as its name). A failure is the
// run-time error.
void WriteHtmlFile(TextWriter& file, std::string_view name, std::string_view document,
                   const std::vector<std::string>& inputs = {});
// The same, put in place at once.
void WriteHtmlFile(std::string_view name, std::string_view document);

class HtmlPage {
 public:
  explicit HtmlPage(std::string_view title);
  // A section of the page, closed by the next one or by Finish.
  void Section(std::string_view heading);
  void Paragraph(std::string_view text);
  void Chart(const LineChart& chart) { body_ += ChartHtml(chart); }
  void Table(const HtmlTable& table) { body_ += TableHtml(table); }
  // The whole document, its lines ended with CR LF as every text file of the kit.
  std::string Finish();

 private:
  std::string title_;
  std::string body_;
  bool inSection_ = false;
};

}  // namespace krokit
