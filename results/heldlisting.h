#pragma once
// A listing read once into memory for all the games of a PBN file, with its
// board headings sorted, so that a board's heading is found without reading the
// listing again from its start.

#include <string>
#include <string_view>
#include <vector>

namespace krokit::results {

// What a board heading holds before the board's number.
constexpr std::string_view kHeadingLead = "Board - ";

class HeldListing {
 public:
  // The lines of the file as its line reader gives them up to its end (a Ctrl-Z
  // ends it). Replaces what was held before; an empty name holds no line.
  void Load(std::string_view name);

  std::size_t LineCount() const { return starts_.size() - 1; }
  std::string_view Line(std::size_t index) const {
    return std::string_view(bytes_).substr(starts_[index], starts_[index + 1] - starts_[index]);
  }
  // The first line (from 0) that holds "Board - " followed by `rest`;
  // LineCount() when none does.
  std::size_t FirstHeading(std::string_view rest) const;

 private:
  // One "Board - " of a line: what follows it to the line's end.
  struct Heading {
    std::string_view rest;  // into bytes_
    std::size_t line;
  };
  void SortHeadings();

  std::string bytes_;                   // the lines one after the other
  std::vector<std::size_t> starts_{0};  // line i is bytes_[starts_[i], starts_[i + 1])
  std::vector<Heading> headings_;       // by rest, then by line
  // The next heading in that order whose line comes before the line of heading
  // i: the first lines among the headings from i on follow these links.
  std::vector<std::size_t> nextEarlier_;
};

}  // namespace krokit::results
