#include "results/heldlisting.h"

#include <algorithm>

#include "common/textfile.h"

namespace krokit {

void HeldListing::Load(std::string_view name) {
  bytes_.clear();
  starts_.assign(1, 0);
  TextReader file;
  file.Open(name);
  bytes_.reserve(static_cast<std::size_t>(file.Size()));
  file.AppendLines(bytes_, starts_);
  file.Close();
  IndexHeadings();
}

void HeldListing::IndexHeadings() {
  headings_.clear();
  // The lines stand one after the other: a lead found across two of them is none.
  const std::string_view all(bytes_);
  std::size_t line = 0;
  for (std::size_t at = all.find(kHeadingLead); at != std::string_view::npos;
       at = all.find(kHeadingLead, at + 1)) {
    while (starts_[line + 1] <= at) ++line;
    const std::size_t start = at + kHeadingLead.size();
    if (start > starts_[line + 1]) continue;
    headings_.push_back({start, starts_[line + 1] - start, line});
  }
  std::sort(headings_.begin(), headings_.end(), [this](const Heading& a, const Heading& b) {
    return Rest(a) < Rest(b);
  });

  lowest_.assign(1, std::vector<std::size_t>(headings_.size()));
  for (std::size_t i = 0; i < headings_.size(); ++i) lowest_[0][i] = headings_[i].line;
  for (std::size_t width = 2; width <= headings_.size(); width *= 2) {
    const std::vector<std::size_t>& half = lowest_.back();
    std::vector<std::size_t> level(headings_.size() - width + 1);
    for (std::size_t i = 0; i < level.size(); ++i)
      level[i] = std::min(half[i], half[i + width / 2]);
    lowest_.push_back(std::move(level));
  }
}

std::size_t HeldListing::FirstHeading(std::string_view rest) const { return SearchHeading(rest); }

std::size_t HeldListing::SearchHeading(std::string_view rest) const {
  // Sorted by rest, so their first rest.size() characters are sorted too.
  auto head = [&rest, this](const Heading& heading) {
    return Rest(heading).substr(0, rest.size());
  };
  const auto first = std::partition_point(headings_.begin(), headings_.end(),
                                          [&](const Heading& h) { return head(h) < rest; });
  const auto last = std::partition_point(first, headings_.end(),
                                         [&](const Heading& h) { return head(h) == rest; });
  if (first == last) return LineCount();
  const std::size_t from = static_cast<std::size_t>(first - headings_.begin());
  const std::size_t count = static_cast<std::size_t>(last - first);
  std::size_t level = 0;
  while ((std::size_t{2} << level) <= count) ++level;
  return std::min(lowest_[level][from], lowest_[level][from + count - (std::size_t{1} << level)]);
}

}  // namespace krokit
