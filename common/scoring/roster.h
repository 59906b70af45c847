#pragma once
// The roster pre-scan and the standings sort shared by the scoring programs.

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "common/scoring/tagscan.h"
#include "common/base/text.h"

namespace krokit {

// Player tables hold 100 records, numbered from 1.
constexpr int kMaxPlayers = 100;
constexpr std::size_t kNameLength = 15;

// Learns the players from the South tags before the Board tag of board 2 (for a
// file without one, before its first Board tag whose value differs from the first
// Board tag's, or all of them; the same for a file whose boards before board 2
// would give one name twice, boards out of order). Names are cut to 15 characters and padded with
// blanks to the longest. Leaves `boardText` at the last Board value read and the
// source reopened at its start. More than 100 players stop the run (exit status 1)
// with a message naming `fileName`.
std::vector<Text> BuildRoster(TagScanner& scanner, Text& boardText, std::string_view fileName);

// Quicksort of records lo..hi (from 1) by `total`, ascending, pivot the middle
// record. The order it leaves equal totals in is part of the reports.
template <class Table>
void SortByTotal(Table& table, int lo, int hi) {
  if (hi <= lo) return;
  int i = lo;
  int j = hi;
  const double pivot = table[static_cast<std::size_t>((lo + hi) / 2)].total;
  do {
    while (table[static_cast<std::size_t>(i)].total < pivot) ++i;
    while (pivot < table[static_cast<std::size_t>(j)].total) --j;
    if (i <= j) {
      std::swap(table[static_cast<std::size_t>(i)], table[static_cast<std::size_t>(j)]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) SortByTotal(table, lo, j);
  if (i < hi) SortByTotal(table, i, hi);
}

// A record's number with the total it is sorted by. Sorting these moves no names
// and leaves the records in the order SortByTotal leaves the records themselves:
// its steps depend on the totals alone.
struct RankedRecord {
  double total = 0;
  int record = 0;
};
using RankedTable = std::array<RankedRecord, kMaxPlayers + 1>;

// ranked[1..size]: the records 1..size of `table` in the order SortByTotal gives.
template <class Table>
void RankByTotal(const Table& table, int size, RankedTable& ranked) {
  for (int k = 1; k <= size; ++k)
    ranked[static_cast<std::size_t>(k)] = {table[static_cast<std::size_t>(k)].total, k};
  SortByTotal(ranked, 1, size);
}

}  // namespace krokit
