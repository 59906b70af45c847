/*
 * Takes the display name out of a stored event text and builds a page's title from the first
 * file's event, or failing that its file name, and its date.
 */
#include "common/scoring/runstandings.h"

namespace krokit {

std::string EventName(const Text& eventText) {
  const std::size_t first = eventText.find('"');
  const std::size_t last = eventText.rfind('"');
  if (first == Text::npos) return eventText;
  if (last == first) return eventText.substr(first + 1);  // cut off before its closing quote
  return eventText.substr(first + 1, last - first - 1);
}

std::string PageTitle(std::string_view kind, const RunStandings& standings) {
  std::string title(kind);
  if (standings.files.empty()) return title;
  const FileStandings& first = standings.files.front();
  const std::string event = first.eventText == "nil" ? std::string() : EventName(first.eventText);
  // Both "nil" and an empty quoted name have come out empty by now, so the PBN file's name stands
  // in.
  title += ": " + (event.empty() ? first.pbnName : event);
  if (!first.dateText.empty()) title += ", " + std::string(first.dateText);
  return title;
}

}  // namespace krokit
