#include "results/heldlisting.h"

#include <algorithm>

#include "common/dos/textfile.h"

namespace krokit::results {

void HeldListing::Load(std::string_view name) {
  bytes_.clear();
  starts_.assign(1, 0);
  if (name.empty()) {
    SortHeadings();
    return;
  }
  TextReader file;
  file.Open(name);
  bytes_.reserve(static_cast<std::size_t>(file.Size()));
  file.AppendLines(bytes_, starts_);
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
  nextEarlier_.assign(headings_.size(), headings_.size());
  std::vector<std::size_t> waiting;  // headings whose next earlier one is not yet met
  for (std::size_t i = 0; i < headings_.size(); ++i) {
    while (!waiting.empty() && headings_[i].line < headings_[waiting.back()].line) {
      nextEarlier_[waiting.back()] = i;
      waiting.pop_back();
    }
    waiting.push_back(i);
  }
}

std::size_t HeldListing::FirstHeading(std::string_view rest) const {
  // The headings whose rest begins with `rest` stand together from the first
  // that is not less than it; of these, the earliest line is reached by the links.
  auto begins = [&rest](const Heading& h) { return h.rest.substr(0, rest.size()) == rest; };
  const auto from = std::lower_bound(headings_.begin(), headings_.end(), rest,
                                     [](const Heading& h, std::string_view r) { return h.rest < r; });
  std::size_t at = static_cast<std::size_t>(from - headings_.begin());
  if (at == headings_.size() || !begins(headings_[at])) return LineCount();
  // The headings of a run that begin with `rest` are all the run's until one does
  // not, and a link never skips one with an earlier line.
  for (std::size_t next = nextEarlier_[at]; next < headings_.size() && begins(headings_[next]);
       next = nextEarlier_[at])
    at = next;
  return headings_[at].line;
}

}  // namespace krokit::results
