#include "clublisting/run.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/dos/program.h"

namespace krokit::clublisting {

namespace {

// "1-3, 5, 7-9".
std::string BoardList(const std::vector<int>& boards) {
  std::string list;
  for (std::size_t i = 0; i < boards.size();) {
    std::size_t j = i;
    while (j + 1 < boards.size() && boards[j + 1] == boards[j] + 1) ++j;
    if (!list.empty()) list += ", ";
    list += std::to_string(boards[i]);
    if (j > i) list += "-" + std::to_string(boards[j]);
    i = j + 1;
  }
  return list;
}

std::string Boards(const std::vector<int>& boards) {
  return (boards.size() == 1 ? "board " : "boards ") + BoardList(boards);
}

// 2 for every result below, 1 for every equal one; the results stand highest first.
void ComputeMatchpoints(ListedBoard& board) {
  std::vector<ListedResult>& results = board.results;
  const std::size_t count = results.size();
  for (std::size_t i = 0; i < count;) {
    std::size_t j = i;
    while (j < count && results[j].score == results[i].score) ++j;
    const double matchpoints = 2.0 * static_cast<double>(count - j) + static_cast<double>(j - i - 1);
    for (std::size_t k = i; k < j; ++k) results[k].matchpoints = matchpoints;
    i = j;
  }
  board.top = 2.0 * static_cast<double>(count - 1);
}

// The club's top: whichever way it counts (2 and 1, or 1 and 0.5 a comparison),
// a board's matchpoints add up to half its top for each result.
double ClubTop(const ListedBoard& board) {
  double sum = 0;
  for (const ListedResult& result : board.results) sum += result.matchpoints;
  return 2 * sum / static_cast<double>(board.results.size());
}

}  // namespace

void Matchpoint(ClubListingRun& run) {
  std::vector<int> inImps, mixedSections, mixedTables, partlyTheClubs;
  std::map<double, int> tops;  // how many boards have each top
  for (ListedBoard& board : run.boards) {
    std::stable_sort(board.results.begin(), board.results.end(),
                     [](const ListedResult& a, const ListedResult& b) { return a.score > b.score; });
    std::set<std::string> sections;
    bool allTheClubs = true;
    bool anyTheClubs = false;
    for (const ListedResult& result : board.results) {
      sections.insert(result.section);
      allTheClubs = allTheClubs && result.clubMatchpoints;
      anyTheClubs = anyTheClubs || result.clubMatchpoints;
    }
    board.mixedSections = !run.sectionAsked && sections.size() > 1;
    // A board played in several fields (a game and its table for each) has
    // matchpoints of each field, which do not rank the results of all.
    board.mixedTables = board.tables > 1;
    if (allTheClubs && !board.mixedSections && !board.mixedTables) {
      board.top = ClubTop(board);
    } else {
      ComputeMatchpoints(board);
      if (board.mixedSections) mixedSections.push_back(board.board);
      else if (board.mixedTables) mixedTables.push_back(board.board);
      else if (anyTheClubs) partlyTheClubs.push_back(board.board);
    }
    if (board.inImps) inImps.push_back(board.board);
    ++tops[board.top];
  }
  // The top of most boards; of two as common, the higher.
  int most = 0;
  for (const auto& [top, boards] : tops)
    if (boards >= most) {
      most = boards;
      run.top = top;
    }
  const std::string file = run.inputName + ": ";
  if (!inImps.empty())
    Note(file + Boards(inImps) + " scored in IMPs: matchpoints computed from the scores");
  if (!mixedSections.empty())
    Note(file + Boards(mixedSections) +
         ": the results of all sections matchpointed together (--section NAME lists one)");
  if (!mixedTables.empty())
    Note(file + Boards(mixedTables) +
         ": the results of its ScoreTables in several games matchpointed together");
  if (!partlyTheClubs.empty())
    Note(file + Boards(partlyTheClubs) +
         ": not every result has the club's matchpoints: all computed from the scores");
}

}  // namespace krokit::clublisting
