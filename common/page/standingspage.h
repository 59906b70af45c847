#pragma once
// What both scoring programs' pages show alike, built from the kept standings:
// a chart with a line per player through the blocks of a file, and a table of
// players by blocks.

#include <functional>
#include <string>
#include <vector>

#include "common/page/htmlpage.h"
#include "common/scoring/runstandings.h"

namespace krokit {

// The number a page shows of a row, and that number as the report writes it.
using RowValue = std::function<double(const StandingRow&)>;
using RowText = std::function<std::string(const StandingRow&)>;

// The name of record `record` (from 1) without its padding.
std::string PlayerName(const FileStandings& file, int record);

// The records of the roster in the order of the file's last block (highest total
// first); in roster order when the file has no block.
std::vector<int> RankOrder(const FileStandings& file);

// One line per player of the roster, a point per block, at the block's board.
LineChart BlocksChart(const FileStandings& file, const std::string& title,
                      const std::string& yTitle, const RowValue& value, const RowText& text);

// A row per player (in RankOrder), a column per block headed "Board N".
HtmlTable BlocksTable(const FileStandings& file, const std::string& caption,
                      const std::string& className, const RowText& text);

}  // namespace krokit
