#include "results/listing.h"

#include <algorithm>
#include <utility>

#include "common/numbers.h"

namespace krokit {

namespace {

constexpr std::size_t kScoreWidth = 5;
constexpr std::size_t kMatchpointOffset = 6;
constexpr std::size_t kMatchpointWidth = 4;
constexpr std::size_t kTopOffset = 6;  // "Top" and three blanks before the number
constexpr std::size_t kTopWidth = 4;
const Text kBlankField(kScoreWidth, ' ');

// One board's column of results while ScoreBoard walks it. Lines are texts of
// their own when read from the file, views into the listing when it is held.
template <class Cursor>
struct BoardScan {
  using Line = typename Cursor::Line;
  Cursor& listing;
  std::size_t column = 0;  // where the board key starts in its heading (from 1)
  Line line;               // the line at hand
  Line previous;           // the last line compared, empty before the first
};

Text ScoreField(std::string_view line, std::size_t column) {
  return Copy(line, column, kScoreWidth);
}

// The robot's score equals the line at hand: the first such line decides.
template <class Cursor>
void TakeEqual(ListingScore& run, const BoardScan<Cursor>& scan) {
  run.boardMatchpoints = FieldMatchpoints(scan.line, scan.column);
}

// The results from the line at hand down to the end of the board's column, less
// one half. Lines without a score in the column are no results.
template <class Cursor>
void CountBelow(ListingScore& run, BoardScan<Cursor>& scan) {
  int count = 1;
  typename Cursor::Line line;
  while (!scan.listing.AtEnd()) {
    scan.listing.ReadLine(line);
    if (line.size() < 4) scan.listing.ReadLine(line);
    if (Holds(line, "Board")) break;  // the next board's heading is no result
    Text field = ScoreField(line, scan.column);
    if (!field.empty() && field != kBlankField) ++count;
  }
  run.boardMatchpoints = count - 0.5;
}

// The robot's score is above the line at hand.
template <class Cursor>
void RankBetween(ListingScore& run, BoardScan<Cursor>& scan) {
  if (scan.previous.empty()) {
    run.boardMatchpoints = run.topValue;
  } else if (run.averageFlag) {
    run.boardMatchpoints =
        (FieldMatchpoints(scan.line, scan.column) + FieldMatchpoints(scan.previous, scan.column)) /
        2;
  } else {
    CountBelow(run, scan);
  }
}

Text BoardKey(const Text& boardText) {
  return Bounded("Board - " + std::string(boardText.size() < 2 ? "0" : "") + boardText);
}

// The next result line of the board into scan.line; false when the listing has
// no line left to compare. An empty line is passed over once; a line whose score
// field is blank gives way to the next one, whose field is taken as it stands.
template <class Cursor>
bool NextResult(BoardScan<Cursor>& scan, Text& field) {
  if (scan.listing.AtEnd()) return false;
  scan.listing.ReadLine(scan.line);
  if (scan.line.empty()) {
    if (scan.listing.AtEnd()) return false;
    scan.listing.ReadLine(scan.line);
  }
  field = ScoreField(scan.line, scan.column);
  if (field == kBlankField) {
    if (scan.listing.AtEnd()) return false;
    scan.listing.ReadLine(scan.line);
    field = ScoreField(scan.line, scan.column);
  }
  return true;
}

}  // namespace

bool ListingCursor::ReadToLineHolding(std::string_view key, Text& line) {
  while (!AtEnd()) {
    ReadLine(line);
    if (Holds(line, key)) return true;
  }
  return false;
}

bool HeldListingCursor::ReadToLineHolding(std::string_view key, std::string_view& line) {
  // The index knows the first line from the top only.
  if (next_ != 0 || key.substr(0, kHeadingLead.size()) != kHeadingLead) {
    while (!AtEnd()) {
      ReadLine(line);
      if (Holds(line, key)) return true;
    }
    return false;
  }
  const std::string_view rest = key.substr(kHeadingLead.size());
  const std::size_t found = last_ ? last_->Find(listing_, rest) : listing_.FirstHeading(rest);
  if (found >= listing_.LineCount()) {
    next_ = found;
    return false;
  }
  line = listing_.Line(found);
  next_ = found + 1;
  return true;
}

double FieldMatchpoints(std::string_view line, std::size_t boardColumn) {
  return RealOfText(Copy(line, boardColumn + kMatchpointOffset, kMatchpointWidth));
}

void ReadListingHeader(ListingScore& run, ListingCursor& listing) {
  run.averageFlag = false;
  for (;;) {
    Text line = listing.ReadLine();
    if (std::size_t top = Pos("Top", line)) {
      // What follows looks only at the Top number.
      line = Copy(line, top + kTopOffset, kTopWidth);
      run.topValue = RealOfText(line);
    }
    if (!run.averageFlag && Holds(line, "verage")) run.averageFlag = true;
    if (Holds(line, "oard - 1") || listing.AtEnd()) return;
  }
}

template <class Cursor>
void ScoreBoard(ListingScore& run, Cursor& listing, const Text& boardText, const Text& scoreText) {
  run.boardNumber = IntOfText(boardText);
  const int robotScore = IntOfText(scoreText);
  const Text key = BoardKey(boardText);

  BoardScan<Cursor> scan{listing, 0, {}, {}};
  if (!listing.ReadToLineHolding(key, scan.line)) return;
  scan.column = Pos(key, scan.line);

  Text field;
  while (NextResult(scan, field)) {
    if (Holds(field, "-")) field.erase(std::remove(field.begin(), field.end(), ' '), field.end());
    const int listedScore = IntOfText(field);
    if (Holds(scan.line, "Board")) return;
    if (listedScore < robotScore) {
      RankBetween(run, scan);
      return;
    }
    if (listedScore == robotScore) {
      TakeEqual(run, scan);
      return;
    }
    std::swap(scan.previous, scan.line);  // scan.line is read again before it is used
  }
}

template void ScoreBoard(ListingScore&, FileListingCursor&, const Text&, const Text&);
template void ScoreBoard(ListingScore&, HeldListingCursor&, const Text&, const Text&);

}  // namespace krokit
