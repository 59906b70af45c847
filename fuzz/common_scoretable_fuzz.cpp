// The ScoreTable reader on any bytes, in memory: it never stops, and what it
// gives holds its promises (boards in range, each row one field per column, no
// table beyond its bound). The first line also goes to the column list reader and
// every line to the row reader.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/scoring/scoretable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const krokit::ClubFile file = krokit::ReadClubFile(bytes);
  for (const krokit::ClubGame& game : file.games) {
    if (game.board < 0 || game.board > krokit::kMaxBoard) std::abort();
    if (game.table && !game.tableTag) std::abort();
    if (!game.table) continue;
    if (game.table->columns.empty() || game.table->rows.size() > krokit::kMaxTableRows) std::abort();
    for (const std::vector<std::string>& row : game.table->rows)
      if (row.size() != game.table->columns.size()) std::abort();
  }
  if (!file.games.empty() && !file.anyTableTag) {
    for (const krokit::ClubGame& game : file.games)
      if (game.tableTag) std::abort();
  }
  std::string why;
  const std::string_view first = bytes.substr(0, bytes.find('\n'));
  if (!krokit::ReadColumnList(first, why) && why.empty()) std::abort();
  std::vector<std::string> fields;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
    krokit::ReadRowFields(bytes.substr(at, end - at), fields);
    at = end + 1;
  }
  return 0;
}
