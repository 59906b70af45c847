#include "common/scoring/runstandings.h"

namespace krokit {

std::string EventName(const Text& eventText) {
  const std::size_t first = eventText.find('"');
  const std::size_t last = eventText.rfind('"');
  if (first == Text::npos) return eventText;
  if (last == first) return eventText.substr(first + 1);  // cut off before its closing quote
  return eventText.substr(first + 1, last - first - 1);
}

}  // namespace krokit
