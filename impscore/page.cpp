/*
 * Turns the kept standings into one HTML page with a section for each file. ImpPage builds the
 * page as a string from the blocks stored after each board, and two small formatters choose
 * whether a table shows IMP sums or running totals. WriteImpPage passes the finished string on for
 * writing.
 */
#include "impscore/page.h"

#include "common/page/htmlpage.h"
#include "common/base/numbers.h"
#include "common/page/standingspage.h"

namespace krokit::impscore {

namespace {

std::string Imps(const StandingRow& row) { return IntStr(row.boardImps); }
std::string Total(const StandingRow& row) { return RealStr(row.total, 0, 1); }

// Needs at least one block, since it reads the last one; ImpPage skips files without blocks first.
HtmlTable FinalTable(const FileStandings& file) {
  HtmlTable table;
  table.caption = "Final standings";
  table.className = "final";
  table.columns = {{"Player", false, true}, {"IMPs on the last board", true}, {"Total", true}};
  // Rows keep the order of the report's standings lines; the record number, not the position,
  // identifies the player.
  for (const StandingRow& row : file.blocks.back().rows)
    table.rows.push_back({PlayerName(file, row.record), Imps(row), Total(row)});
  return table;
}

}  // namespace

std::string PageNameFor(std::string_view reportName) {
  const std::size_t dot = reportName.rfind('.');
  const std::size_t separator = reportName.find_last_of("/\\");
  std::string name(reportName);
  // A dot in a folder name is no ending: "a.b/GAME" becomes "a.b/GAME.html", while "a.b/GAME.imp"
  // also gives "a.b/GAME.html".
  if (dot != std::string_view::npos && (separator == std::string_view::npos || dot > separator))
    name.resize(dot);
  return name + ".html";
}

std::string ImpPage(const RunStandings& standings) {
  HtmlPage page(PageTitle("IMP standings", standings));
  for (const FileStandings& file : standings.files) {
    page.Section(file.eventText == "nil" ? file.pbnName : EventName(file.eventText));
    page.Paragraph("file " + file.pbnName + " compared in IMPs in " + file.listingName);
    if (file.blocks.empty()) {
      page.Paragraph("The IMP report holds no standings.");
      continue;
    }
    page.Chart(BlocksChart(
        file, "Running IMP total after each board", "IMPs (average per comparison)",
        [](const StandingRow& row) { return row.total; }, Total));
    page.Table(BlocksTable(file, "IMP sums per board", "imps", Imps));
    page.Table(BlocksTable(file, "Running IMP total after each board", "totals", Total));
    // After an early stop the last block is not final, so a note replaces the table.
    if (standings.finished) {
      page.Table(FinalTable(file));
    } else {
      page.Paragraph(
          "The run stopped at a game without a Play tag: the board in progress has "
          "no standings, and the report is incomplete.");
    }
  }
  return page.Finish();
}

void WriteImpPage(const RunStandings& standings, std::string_view name, TextWriter& page,
                  const std::vector<std::string>& inputs) {
  WriteHtmlFile(page, name, ImpPage(standings), inputs);
}

}  // namespace krokit::impscore
