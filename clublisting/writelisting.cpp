#include "clublisting/run.h"

#include <cmath>
#include <set>

#include "common/base/numbers.h"
#include "common/base/runerror.h"
#include "common/dos/dosfs.h"
#include "common/dos/replace.h"
#include "common/dos/textfile.h"

namespace krokit::clublisting {

namespace {

constexpr std::size_t kScoreWidth = 5;
constexpr std::size_t kMatchpointWidth = 4;

// Matchpoints in the four characters results reads them from: one decimal where
// that is exact, else two where they fit, else whole numbers for a large top.
std::string MatchpointField(double matchpoints) {
  const auto exact = [matchpoints](int decimals) {
    const double scaled = matchpoints * std::pow(10.0, decimals);
    return std::fabs(scaled - std::round(scaled)) < 1e-6;
  };
  for (int decimals : {1, 2, 0}) {
    const std::string field = RealStr(matchpoints, static_cast<int>(kMatchpointWidth), decimals);
    if (field.size() <= kMatchpointWidth && exact(decimals)) return field;
  }
  for (int decimals : {2, 1, 0}) {
    const std::string field = RealStr(matchpoints, static_cast<int>(kMatchpointWidth), decimals);
    if (field.size() <= kMatchpointWidth) return field;
  }
  return RealStr(matchpoints, static_cast<int>(kMatchpointWidth), 0);
}

std::string BoardHeading(int board) {
  return std::string(board < 10 ? "Board - 0" : "Board - ") + std::to_string(board);
}

std::string ResultLine(const ListedResult& result) {
  std::string score = IntStr(result.score);
  if (score.size() < kScoreWidth) score.insert(0, kScoreWidth - score.size(), ' ');
  std::string line = score + " " + MatchpointField(result.matchpoints);
  if (!result.detail.empty()) line += "  " + result.detail;
  return line;
}

void EraseIfPresent(const std::string& name) {
  try {
    if (EntryExists(name)) EraseFile(name);
  } catch (const RunError&) {
    // The stop already being reported is the one that counts.
  }
}

}  // namespace

std::string ListingText(const ClubListingRun& run) {
  std::string text;
  const auto line = [&text](std::string_view piece) {
    text += piece;
    text += "\r\n";
  };
  std::string title = run.club.event;
  if (!run.club.date.empty()) title += (title.empty() ? "" : "  ") + run.club.date;
  if (!title.empty() && title.size() <= 100 && Listable(title)) line(title);
  if (run.sectionAsked && run.section.size() <= 40 && Listable(run.section))
    line("Section " + run.section);
  // results reads the top from the four characters six after "Top", to the line's end.
  std::string top = MatchpointField(run.top);
  top.erase(0, top.find_first_not_of(' '));
  line("Matchpoints, Top   " + top);
  line("Between two results: the average of their matchpoints");
  std::set<int> listed, inFile;
  for (const ListedBoard& board : run.boards) listed.insert(board.board);
  for (const ClubGame& game : run.club.games) inFile.insert(game.board);
  for (const ListedBoard& board : run.boards) {
    // results finds a board by the first heading that holds its key, and "Board -
    // 10" is held by "Board - 104" too: a board 10 to 99 of the file that is left
    // out gets a heading of its own, with no result, before the boards whose
    // headings hold its key.
    const int shadowed = board.board / 10;
    if (board.board >= 100 && inFile.count(shadowed) != 0 && listed.insert(shadowed).second) {
      line("");
      line(BoardHeading(shadowed));
    }
    line("");
    line(BoardHeading(board.board));
    for (const ListedResult& result : board.results) line(ResultLine(result));
  }
  return text;
}

void WriteListing(const ClubListingRun& run) {
  if (IsReadOnly(run.listingName))
    Fail(kAccessDenied, "create", run.listingName, MapPath(run.listingName), "read-only");
  const std::string text = ListingText(run);
  try {
    {
      TextWriter listing;
      listing.CreateTemporary(run.temporaryName);
      listing.Write(text);
      listing.Close();
    }
    ReplaceFile(run.temporaryName, run.listingName);
  } catch (const RunError&) {
    EraseIfPresent(run.temporaryName);
    throw;
  }
}

}  // namespace krokit::clublisting
