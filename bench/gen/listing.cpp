/*
 * Writes the club's listing: the header once, then for each board a heading and a line per score,
 * with matchpoints worked out from that board's scores alone. The scores arrive by value, so
 * sorting them leaves the caller's list as it was.
 */
#include "listing.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace krokit::bench {

void WriteListingHeader(Output& out, int top, bool average) {
  out.Line("Bench Club Pairs          2024.03.14");
  // The top number stands six columns right of "Top" and ends its line.
  out.Line("Top   " + std::to_string(top));
  if (average) out.Line("Between results: neighbour average");
  out.Line("");
}

void WriteListingBoard(Output& out, int board, std::vector<int> scores) {
  std::string indent(kBoardColumn - 1, ' ');
  char number[16];
  std::snprintf(number, sizeof number, "%02d", board);
  out.Line(indent + "Board - " + number);
  std::sort(scores.begin(), scores.end(), std::greater<int>());
  int count = static_cast<int>(scores.size());
  for (int i = 0; i < count; ++i) {
    int score = scores[static_cast<std::size_t>(i)];
    int below = static_cast<int>(std::count_if(scores.begin(), scores.end(), [score](int s) { return s < score; }));
    int equal = static_cast<int>(std::count(scores.begin(), scores.end(), score));
    // The score is among its own equals, hence the -1: of 420, 420 and 50, each 420 gets 1 + 1 /
    // 2.0 = 1.5 and the 50 gets 0.
    double matchpoints = below + (equal - 1) / 2.0;
    char line[96];
    std::snprintf(line, sizeof line, "%s%5d %4.1f   NS %2d  EW %2d", indent.c_str(), score, matchpoints,
                  i + 1, count + i + 1);
    out.Line(line);
  }
  out.Line("");
}

}  // namespace krokit::bench
