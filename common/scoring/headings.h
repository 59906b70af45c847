#pragma once
// The headings that both scoring reports (results.res and the IMP report) write
// alike, to the report and to the console.

#include "common/base/text.h"
#include "common/dos/textfile.h"

namespace krokit {

// At the South tag of the first board's first game. The console has one empty
// line more after the event than the report; a roster of one player gets the
// line "       NAME's Results".
void WriteFileHeading(TextWriter& report, const Text& eventText, const Text& southName,
                      bool solo);

// Between two boards: an empty line, then "Board " and the new board's text.
void WriteBoardHeading(TextWriter& report, const Text& boardText);

}  // namespace krokit
