#include "results/heldlisting.h"

#include <algorithm>

#include "common/textfile.h"

namespace krokit {

void HeldListing::Load(std::string_view name) {
  bytes_.clear();
  starts_.assign(1, 0);
  TextReader file;
  file.Open(name);
  while (!file.AtEnd()) {
    bytes_ += file.ReadLine();
    starts_.push_back(bytes_.size());
  }
  file.Close();
  SortHeadings();
}

void HeldListing::SortHeadings() {
  headings_.clear();
  for (std::size_t line = 0; line < LineCount(); ++line) {
    const std::string_view text = Line(line);
    for (std::size_t at = text.find(kHeadingLead); at != std::string_view::npos;
         at = text.find(kHeadingLead, at + 1))
      headings_.push_back({text.substr(at + kHeadingLead.size()), line});
  }
  std::sort(headings_.begin(), headings_.end(), [](const Heading& a, const Heading& b) {
    return a.rest != b.rest ? a.rest < b.rest : a.line < b.line;
  });
}

std::size_t HeldListing::FirstHeading(std::string_view rest) const {
  // The headings whose rest begins with `rest` stand together from the first
  // that is not less than it.
  auto at = std::lower_bound(headings_.begin(), headings_.end(), rest,
                             [](const Heading& h, std::string_view r) { return h.rest < r; });
  std::size_t first = LineCount();
  for (; at != headings_.end() && at->rest.substr(0, rest.size()) == rest; ++at)
    first = std::min(first, at->line);
  return first;
}

}  // namespace krokit
