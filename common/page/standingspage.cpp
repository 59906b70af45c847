/*
 * Turns the kept standings of a file into a line chart and a table for a page. Both index the rows
 * of the blocks by record first, so a player's row in a block is found without a search. The chart
 * then follows the roster, the table RankOrder, and functions from the caller turn a row into its
 * number or text.
 */
#include "common/page/standingspage.h"

#include "common/base/numbers.h"

namespace krokit {

namespace {

// The rows of a block by record, so that a page of many boards and players is
// built in time linear in its cells. A record the block lacks stays null.
std::vector<const StandingRow*> RowsByRecord(const StandingsBlock& block, std::size_t size) {
  // Slot 0 stays null, as records count from 1: three names need slots 0 to 3. Of two rows with
  // the same record the later one wins.
  std::vector<const StandingRow*> rows(size + 1, nullptr);
  for (const StandingRow& row : block.rows)
    if (row.record >= 1 && static_cast<std::size_t>(row.record) <= size)
      rows[static_cast<std::size_t>(row.record)] = &row;
  return rows;
}

// The pointers lead into the rows of `file`, so they hold only while those rows stay in place.
std::vector<std::vector<const StandingRow*>> Indexed(const FileStandings& file) {
  std::vector<std::vector<const StandingRow*>> blocks;
  blocks.reserve(file.blocks.size());
  for (const StandingsBlock& block : file.blocks)
    blocks.push_back(RowsByRecord(block, file.names.size()));
  return blocks;
}

}  // namespace

std::string PlayerName(const FileStandings& file, int record) {
  if (record < 1 || static_cast<std::size_t>(record) > file.names.size()) return {};
  return std::string(TrimBlanks(file.names[static_cast<std::size_t>(record) - 1]));
}

std::vector<int> RankOrder(const FileStandings& file) {
  std::vector<int> order;
  if (!file.blocks.empty()) {
    // Records pass unchecked, and a player missing from the last block is left out.
    for (const StandingRow& row : file.blocks.back().rows) order.push_back(row.record);
    return order;
  }
  for (std::size_t k = 1; k <= file.names.size(); ++k) order.push_back(static_cast<int>(k));
  return order;
}

LineChart BlocksChart(const FileStandings& file, const std::string& title,
                      const std::string& yTitle, const RowValue& value, const RowText& text) {
  LineChart chart;
  chart.title = title;
  chart.xTitle = "Board";
  chart.yTitle = yTitle;
  for (const StandingsBlock& block : file.blocks)
    chart.xLabels.push_back(IntStr(block.boardNumber));
  const auto blocks = Indexed(file);
  for (std::size_t k = 1; k <= file.names.size(); ++k) {
    ChartSeries series;
    series.name = file.names[k - 1];
    for (const auto& rows : blocks) {
      const StandingRow* row = rows[k];
      // A point carries no board, only its place in the list, so a gap ends the line: with rows in
      // blocks 1 and 3 alone, a second point would fall on block 2.
      if (row == nullptr) break;
      series.values.push_back(value(*row));
      series.valueTexts.push_back(text(*row));
    }
    chart.series.push_back(std::move(series));
  }
  return chart;
}

HtmlTable BlocksTable(const FileStandings& file, const std::string& caption,
                      const std::string& className, const RowText& text) {
  HtmlTable table;
  table.caption = caption;
  table.className = className;
  table.columns.push_back({"Player", false, true});
  for (const StandingsBlock& block : file.blocks)
    table.columns.push_back({"Board " + IntStr(block.boardNumber), true});
  const auto blocks = Indexed(file);
  for (const int record : RankOrder(file)) {
    std::vector<std::string> cells{PlayerName(file, record)};
    for (const auto& rows : blocks) {
      // A record outside the roster gives a row of empty cells; a missing row still fills its
      // cell, which keeps later ones under their boards.
      const StandingRow* row = record >= 1 && static_cast<std::size_t>(record) < rows.size()
                                   ? rows[static_cast<std::size_t>(record)]
                                   : nullptr;
      cells.push_back(row == nullptr ? std::string() : text(*row));
    }
    table.rows.push_back(std::move(cells));
  }
  return table;
}

}  // namespace krokit
