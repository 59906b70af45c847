#pragma once
// The club listing: its header (Top value, average flag) and the scoring of one
// board against the results listed under the board's heading. The listing is
// only ever read.
//
// Both work on a cursor over the listing's lines from its start:
//   using Line = ...;                      a line: a text, or a view that outlives it
//   void ReadLine(Line&);                  the next line; empty lines at the end
//   bool AtEnd();                          no character left, or the next one a Ctrl-Z
//   bool ReadToLineHolding(key, Line&);    on to the first line holding `key`; false
//                                          when the listing ends first
// The program's cursor reads the held listing; a cursor that reads the file
// from its start for every game gives the same answers.

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "common/base/numbers.h"
#include "common/base/text.h"
#include "results/heldlisting.h"
#include "results/run.h"

namespace krokit::results {

// The held listing from its start, for one search.
class HeldListingCursor {
 public:
  using Line = std::string_view;  // into the held listing, which outlives the cursor
  explicit HeldListingCursor(const HeldListing& listing) : listing_(listing) {}
  void ReadLine(std::string_view& line) {
    line = next_ < listing_.LineCount() ? listing_.Line(next_++) : std::string_view();
  }
  bool AtEnd() const { return next_ >= listing_.LineCount(); }
  // Found by the sorted headings: `key` is a board key ("Board - " and the board's
  // text), asked before any line is read.
  bool ReadToLineHolding(std::string_view key, std::string_view& line) {
    next_ = listing_.FirstHeading(key.substr(kHeadingLead.size()));
    if (next_ >= listing_.LineCount()) return false;
    line = listing_.Line(next_++);
    return true;
  }

 private:
  const HeldListing& listing_;
  std::size_t next_ = 0;
};

namespace listing {

constexpr std::size_t kScoreWidth = 5;
constexpr std::size_t kMatchpointOffset = 6;
constexpr std::size_t kMatchpointWidth = 4;
constexpr std::size_t kTopOffset = 6;  // "Top" and three blanks before the number
constexpr std::size_t kTopWidth = 4;
constexpr std::string_view kBlankField = "     ";

// One board's column of results while ScoreBoard walks it.
template <class Cursor>
struct BoardScan {
  using Line = typename Cursor::Line;
  Cursor& listing;
  std::size_t column = 0;  // where the board key starts in its heading (from 1)
  Line line;               // the line at hand
  Line previous;           // the last line compared, empty before the first
};

inline std::string_view ScoreField(std::string_view line, std::size_t column) {
  return Slice(line, column, kScoreWidth);
}

inline Text BoardKey(const Text& boardText) {
  return Bounded(std::string(kHeadingLead) + (boardText.size() < 2 ? "0" : "") + boardText);
}

}  // namespace listing

// The matchpoints of a result line: the four characters six right of the column.
inline double FieldMatchpoints(std::string_view line, std::size_t boardColumn) {
  return RealOfText(
      Slice(line, boardColumn + listing::kMatchpointOffset, listing::kMatchpointWidth));
}

// Reads the header up to the first line holding "oard - 1", or to the end of a
// listing without one. Sets the Top value (kept when no line names a Top) and the
// average flag.
template <class Cursor>
void ReadListingHeader(ListingScore& run, Cursor& listing) {
  run.averageFlag = false;
  for (;;) {
    typename Cursor::Line read;
    listing.ReadLine(read);
    Text line(read);
    if (std::size_t top = Pos("Top", line)) {
      // What follows looks only at the Top number.
      line = Copy(line, top + listing::kTopOffset, listing::kTopWidth);
      run.topValue = RealOfText(line);
    }
    if (!run.averageFlag && Holds(line, "verage")) run.averageFlag = true;
    if (Holds(line, "oard - 1") || listing.AtEnd()) return;
  }
}

namespace listing {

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
    const std::string_view field = ScoreField(line, scan.column);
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

// The next result line of the board into scan.line; false when the listing has
// no line left to compare. An empty line is passed over once; a line whose score
// field is blank gives way to the next one, whose field is taken as it stands.
template <class Cursor>
bool NextResult(BoardScan<Cursor>& scan, std::string_view& field) {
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

}  // namespace listing

// Sets the board number, and the board matchpoints when the board's heading is
// found and the score has a place among its results. The caller sets the board
// matchpoints to 0 first and hands over a cursor at the listing's start. False
// when the listing holds no heading of the board.
template <class Cursor>
bool ScoreBoard(ListingScore& run, Cursor& cursor, const Text& boardText, const Text& scoreText) {
  using namespace listing;
  run.boardNumber = IntOfText(boardText);
  const int robotScore = IntOfText(scoreText);
  const Text key = BoardKey(boardText);

  BoardScan<Cursor> scan{cursor, 0, {}, {}};
  if (!cursor.ReadToLineHolding(key, scan.line)) return false;
  scan.column = Pos(key, scan.line);

  std::string_view field;
  while (NextResult(scan, field)) {
    Text compact;  // a negative score is read without its blanks
    if (Holds(field, "-")) {
      compact = Text(field);
      compact.erase(std::remove(compact.begin(), compact.end(), ' '), compact.end());
      field = compact;
    }
    const int listedScore = IntOfText(field);
    if (Holds(scan.line, "Board")) return true;
    if (listedScore < robotScore) {
      RankBetween(run, scan);
      return true;
    }
    if (listedScore == robotScore) {
      TakeEqual(run, scan);
      return true;
    }
    std::swap(scan.previous, scan.line);  // scan.line is read again before it is used
  }
  return true;
}

}  // namespace krokit::results
