#include "results/page.h"

#include "common/page/htmlpage.h"
#include "common/base/numbers.h"
#include "common/page/standingspage.h"

namespace krokit::results {

namespace {

// As the report's standings line has them: "13.0 (6.5)".
std::string TotalAndAverage(const StandingRow& row) {
  return RealStr(row.total, 0, 1) + " (" + RealStr(row.average, 0, 1) + ")";
}

HtmlTable FinalTable(const FileStandings& file) {
  HtmlTable table;
  table.caption = "Final standings";
  table.className = "final";
  table.columns = {{"Player", false}, {"Total", true}, {"Average", true}};
  for (const StandingRow& row : file.blocks.back().rows)
    table.rows.push_back(
        {PlayerName(file, row.record), RealStr(row.total, 0, 1), RealStr(row.average, 0, 1)});
  return table;
}

HtmlTable GamesTable(const FileStandings& file) {
  HtmlTable table;
  table.caption = "The robot's games";
  table.className = "games";
  table.columns = {{"Board", true},     {"Player", false},   {"Score", true}, {"Matchpoints", true},
                   {"Contract", false}, {"Declarer", false}, {"Lead", false}, {"Result", false}};
  for (const GameRow& game : file.games)
    table.rows.push_back({IntStr(game.boardNumber), PlayerName(file, game.record), game.scoreText,
                          RealStr(game.matchpoints, 0, 1), game.contractText,
                          game.declarerText, game.lead, game.resultText});
  return table;
}

void FileSection(HtmlPage& page, const FileStandings& file, bool last, bool finished) {
  page.Section(file.eventText == "nil" ? file.pbnName : EventName(file.eventText));
  page.Paragraph("file " + file.pbnName + " analysed with file " + file.listingName);
  if (file.blocks.empty()) {
    page.Paragraph("results.res holds no standings for this file.");
  } else {
    page.Chart(BlocksChart(
        file, "Average per board after each board", "Matchpoints per board",
        [](const StandingRow& row) { return row.average; },
        [](const StandingRow& row) { return RealStr(row.average, 0, 1); }));
    page.Table(BlocksTable(file, "Standings after each board: total (average per board)", "blocks",
                           TotalAndAverage));
    if (last && finished) {
      page.Table(FinalTable(file));
    } else {
      // The report's final standings cover the last file only.
      page.Paragraph("The standings after this file's last board are not in results.res.");
    }
  }
  page.Table(GamesTable(file));
}

}  // namespace

std::string ResultsPage(const RunStandings& standings) {
  HtmlPage page("Results");
  if (standings.files.empty()) page.Paragraph("No PBN file was scored.");
  for (std::size_t f = 0; f < standings.files.size(); ++f)
    FileSection(page, standings.files[f], f + 1 == standings.files.size(), standings.finished);
  return page.Finish();
}

void WriteResultsPage(const RunStandings& standings, std::string_view name, TextWriter& page,
                      const std::vector<std::string>& inputs) {
  WriteHtmlFile(page, name, ResultsPage(standings), inputs);
}

}  // namespace krokit::results
