#pragma once
// The club listing: its header (Top value, average flag) and the scoring of one
// board against the results listed under the board's heading. The listing is
// only ever read.

#include <string_view>

#include "common/text.h"
#include "common/textfile.h"
#include "results/heldlisting.h"
#include "results/state.h"

namespace krokit {

// The lines of a listing from its start; reading at the end gives empty lines.
class ListingCursor {
 public:
  virtual ~ListingCursor() = default;
  virtual Text ReadLine() = 0;
  // ReadLine into `line`, whose room is used again.
  virtual void ReadLine(Text& line) { line = ReadLine(); }
  // No character left, or the next one is a Ctrl-Z.
  virtual bool AtEnd() = 0;
  // Reads on to the first line that holds `key` and gives it; false when the
  // listing ends first.
  virtual bool ReadToLineHolding(std::string_view key, Text& line);
};

// The listing file itself, opened at its start for one search (reading only:
// a read-only listing is read as well).
class FileListingCursor final : public ListingCursor {
 public:
  using Line = Text;
  explicit FileListingCursor(std::string_view name) { file_.Open(name); }
  using ListingCursor::ReadLine;
  Text ReadLine() override { return file_.ReadLine(); }
  bool AtEnd() override { return file_.AtEnd(); }
  void Close() { file_.Close(); }

 private:
  TextReader file_;
};

// A held listing read from one of its lines (from its start by default).
class HeldListingCursor final : public ListingCursor {
 public:
  // A view into the held listing, which outlives the cursor.
  using Line = std::string_view;
  explicit HeldListingCursor(const HeldListing& listing, std::size_t line = 0,
                             LastHeading* last = nullptr)
      : listing_(listing), next_(line), last_(last) {}
  Text ReadLine() override {
    Text line;
    ReadLine(line);
    return line;
  }
  void ReadLine(Text& line) override {
    std::string_view view;
    ReadLine(view);
    line.assign(view);
  }
  void ReadLine(std::string_view& line) {
    if (next_ >= listing_.LineCount()) line = {};
    else line = listing_.Line(next_++);
  }
  bool AtEnd() override { return next_ >= listing_.LineCount(); }
  using ListingCursor::ReadToLineHolding;
  bool ReadToLineHolding(std::string_view key, std::string_view& line);

 private:
  const HeldListing& listing_;
  std::size_t next_;
  LastHeading* last_;  // the scorer's, when it keeps one
};

// Reads the header up to the first line holding "oard - 1", or to the end of a
// listing without one. Sets the Top value (kept when no line names a Top) and the
// average flag.
void ReadListingHeader(ListingScore& run, ListingCursor& listing);

// Sets the board number, and the board matchpoints when the board's heading is
// found and the score has a place among its results. The caller sets the board
// matchpoints to 0 first and hands over a listing read from its start.
// Built for the listing file and the held listing.
template <class Cursor>
void ScoreBoard(ListingScore& run, Cursor& listing, const Text& boardText, const Text& scoreText);

// The matchpoints of a result line: the four characters six right of the column.
double FieldMatchpoints(std::string_view line, std::size_t boardColumn);

}  // namespace krokit
