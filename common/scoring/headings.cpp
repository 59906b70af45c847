/*
 * Writes the file and board headings twice, to the report and to the console, with slightly
 * different spacing.
 */
#include "common/scoring/headings.h"

#include "common/dos/console.h"

namespace krokit {

// After the event the console gets one blank line more than the report; the name line appears only
// when `solo` is set.
void WriteFileHeading(TextWriter& report, const Text& eventText, const Text& southName,
                      bool solo) {
  const std::string nameLine = std::string(7, ' ') + southName + "'s Results";
  report.WriteLine();
  report.WriteLine(eventText);
  report.WriteLine();
  if (solo) report.WriteLine(nameLine);
  report.WriteLine();

  WriteLine();
  WriteLine(eventText);
  WriteLine();
  WriteLine();
  if (solo) WriteLine(nameLine);
  WriteLine();
}

void WriteBoardHeading(TextWriter& report, const Text& boardText) {
  report.WriteLine();
  WriteLine();
  WriteLine("Board " + boardText);
  report.WriteLine("Board " + boardText);
}

}  // namespace krokit
