/*
 * Cuts, appends, searches and pads strings by bytes, so a limit can fall inside a multi-byte UTF-8
 * character.
 */
#include "common/base/text.h"

namespace krokit {

Text Bounded(std::string_view value, std::size_t limit) {
  return Text(value.substr(0, limit));
}

void Append(Text& text, std::string_view tail, std::size_t limit) {
  // Keeps the subtraction below from wrapping around when the text is already longer than `limit`.
  if (text.size() >= limit) return;
  text.append(tail.substr(0, limit - text.size()));
}

std::size_t Pos(std::string_view needle, std::string_view hay) {
  std::size_t at = hay.find(needle);
  return at == std::string_view::npos ? 0 : at + 1;
}

Text PadRight(std::string_view text, std::size_t width) {
  Text padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

}  // namespace krokit
