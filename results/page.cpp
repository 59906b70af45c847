/*
 * Turns the standings kept during a run into one HTML document. ResultsPage opens the page and
 * passes the files in order to FileSection, which writes each file's heading, the chart and tables
 * of its standings, its games and its board fields. The table builders only read the kept data and
 * return a finished table, so the order of a section is decided in FileSection alone.
 * WriteResultsPage hands the finished text to the writer and leaves the commit to its caller.
 */
#include "results/page.h"

#include <algorithm>

#include "common/page/htmlpage.h"
#include "common/base/numbers.h"
#include "common/page/standingspage.h"

namespace krokit::results {

namespace {

// As the report's standings line has them: "13.0 (6.5)".
std::string TotalAndAverage(const StandingRow& row) {
  return RealStr(row.total, 0, 1) + " (" + RealStr(row.average, 0, 1) + ")";
}

// Matchpoints as a percentage of the listing's top; nothing without a top.
std::string PercentOfTop(double matchpoints, double top) {
  // The test also keeps a zero top out of the division. 9 matchpoints on a top of 12 give 75.0.
  return top > 0 ? RealStr(100 * matchpoints / top, 0, 1) : std::string();
}

HtmlTable FinalTable(const FileStandings& file) {
  HtmlTable table;
  table.caption = "Final standings";
  table.className = "final";
  table.columns = {{"Player", false, true}, {"Total", true}, {"Average", true}, {"% of top", true}};
  // Needs at least one block, which FileSection checks before calling. The percentage is taken
  // from the average, since the top belongs to a single board while the total grows with each one.
  for (const StandingRow& row : file.blocks.back().rows)
    table.rows.push_back({PlayerName(file, row.record), RealStr(row.total, 0, 1),
                          RealStr(row.average, 0, 1), PercentOfTop(row.average, file.top)});
  return table;
}

// A game's player: its roster name, or the South name of a game of nobody in the
// roster, as the report's game line shows it.
std::string GamePlayer(const FileStandings& file, const GameRow& game) {
  return game.record > 0 ? PlayerName(file, game.record) : std::string(game.southName);
}

// A board's field, highest score first, with the robot's games of the board placed
// among the listed results (after those of an equal score) and marked.
HtmlTable FieldTable(const FileStandings& file, const BoardField& field) {
  HtmlTable table;
  table.caption = "Board " + IntStr(field.boardNumber) + ": the listing's results and the robot's games";
  table.className = "field";
  table.columns = {{"Score", true}, {"Matchpoints", true}, {"% of top", true}, {"Player", false}};
  std::vector<const GameRow*> games;
  for (const GameRow& game : file.games)
    if (game.boardNumber == field.boardNumber) games.push_back(&game);
  // Stable, so games with equal scores keep the order they have in file.games.
  std::stable_sort(games.begin(), games.end(), [](const GameRow* a, const GameRow* b) {
    return IntOfText(a->scoreText) > IntOfText(b->scoreText);
  });
  // Shared by all calls of placeGamesAbove and only moved forward, so no game is placed twice.
  // This merge relies on both the games and field.results running from high to low.
  std::size_t next = 0;
  const auto placeGamesAbove = [&](long score) {
    // Strictly above: with results 420 and 170 and a game of 420, the call for 420 places nothing,
    // and the call for 170 puts the game below the listed 420.
    for (; next < games.size() && IntOfText(games[next]->scoreText) > score; ++next) {
      const GameRow& game = *games[next];
      table.rows.push_back({game.scoreText, RealStr(game.matchpoints, 0, 1),
                            PercentOfTop(game.matchpoints, file.top),
                            GamePlayer(file, game)});
      // Fills the classes of the listed rows before this one with empty strings, so that "robot"
      // gets the index of the row just added. After two listed rows and a game, the class lands at
      // index 2.
      table.rowClasses.resize(table.rows.size() - 1);
      table.rowClasses.push_back("robot");
    }
  };
  for (const FieldResult& result : field.results) {
    placeGamesAbove(result.score);
    table.rows.push_back({IntStr(result.score), RealStr(result.matchpoints, 0, 1),
                          PercentOfTop(result.matchpoints, file.top), ""});
  }
  // A floor below any bridge score, which places the games that rank under the last listed result.
  placeGamesAbove(-65536);
  return table;
}

HtmlTable GamesTable(const FileStandings& file) {
  HtmlTable table;
  table.caption = "The robot's games";
  table.className = "games";
  table.columns = {{"Board", true},     {"Player", false, true}, {"Score", true}, {"Matchpoints", true},
                   {"Contract", false}, {"Declarer", false}, {"Lead", false}, {"Result", false},
                   {"% of top", true}};
  for (const GameRow& game : file.games)
    table.rows.push_back({IntStr(game.boardNumber), GamePlayer(file, game), game.scoreText,
                          RealStr(game.matchpoints, 0, 1), game.contractText,
                          game.declarerText, game.lead, game.resultText,
                          PercentOfTop(game.matchpoints, file.top)});
  return table;
}

void FileSection(HtmlPage& page, const FileStandings& file, bool last, bool finished) {
  // ScorePbnFile sets the event to "nil" before it scans the tags, so a file without an event is
  // headed by its name.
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
    // RunResults sets finished only after WriteStandings has written the final standings to the
    // report.
    if (last && finished) {
      page.Table(FinalTable(file));
    } else {
      // The report's final standings cover the last file only.
      page.Paragraph("The standings after this file's last board are not in results.res.");
    }
  }
  // Stands outside the test on blocks, so a file without standings still shows its games.
  page.Table(GamesTable(file));
  if (!file.fields.empty()) {
    page.Paragraph("Each board's results as the listing holds them, highest first, with the "
                   "robot's games placed among them and marked; the top is " +
                   RealStr(file.top, 0, 1) + ".");
    for (const BoardField& field : file.fields) page.Table(FieldTable(file, field));
  }
}

}  // namespace

std::string ResultsPage(const RunStandings& standings) {
  HtmlPage page(PageTitle("Results", standings));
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
