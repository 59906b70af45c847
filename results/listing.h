#pragma once
// The club listing: its header (Top value, average flag) and the scoring of one
// board against the results listed under the board's heading. The listing is
// only ever read.

#include <string_view>

#include "common/text.h"
#include "common/textfile.h"
#include "results/state.h"

namespace krokit {

// The lines of a listing from its start; reading at the end gives empty lines.
class ListingCursor {
 public:
  virtual ~ListingCursor() = default;
  virtual Text ReadLine() = 0;
  // No character left, or the next one is a Ctrl-Z.
  virtual bool AtEnd() = 0;
};

// The listing file itself, opened at its start for one search (reading only:
// a read-only listing is read as well).
class FileListingCursor : public ListingCursor {
 public:
  explicit FileListingCursor(std::string_view name) { file_.Open(name); }
  Text ReadLine() override { return file_.ReadLine(); }
  bool AtEnd() override { return file_.AtEnd(); }
  void Close() { file_.Close(); }

 private:
  TextReader file_;
};

// Reads the header up to the first line holding "oard - 1", or to the end of a
// listing without one. Sets the Top value (kept when no line names a Top) and the
// average flag.
void ReadListingHeader(ResultsRun& run, ListingCursor& listing);

// Sets the board number, and the board matchpoints when the board's heading is
// found and the score has a place among its results. The caller sets the board
// matchpoints to 0 first and hands over a listing read from its start.
void ScoreBoard(ResultsRun& run, ListingCursor& listing, const Text& boardText,
                const Text& scoreText);

// The matchpoints of a result line: the four characters six right of the column.
double FieldMatchpoints(const Text& line, std::size_t boardColumn);

}  // namespace krokit
