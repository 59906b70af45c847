#pragma once
// PBN tag names, compared whole: a tag opens with "[" and its name, and the name
// runs over letters, digits and "_", so "[EventDate" is no Event tag and
// "[OptimumResult" no Result tag. The robot writes `[Name "value"]`; the merge
// writes `[Event"#"]`: what follows the name is a blank, a quote or the end.

#include <cstddef>
#include <string_view>

namespace krokit {

constexpr bool IsTagNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether `line` holds the opening of a tag named `name`, anywhere in it (two tags
// may share a line).
constexpr bool HoldsTag(std::string_view line, std::string_view name) {
  for (std::size_t at = line.find('['); at != std::string_view::npos; at = line.find('[', at + 1)) {
    const std::string_view rest = line.substr(at + 1);
    if (rest.substr(0, name.size()) == name &&
        (rest.size() == name.size() || !IsTagNameChar(rest[name.size()])))
      return true;
  }
  return false;
}

}  // namespace krokit
