#pragma once
// A listing read once into memory for all the games of a PBN file, with an index
// of the lines that hold "Board - ", so that a board's heading is found without
// reading the listing again from its start.

#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace krokit {

// What a board heading holds before the board's number.
constexpr std::string_view kHeadingLead = "Board - ";

class HeldListing {
 public:
  // The lines of the file as TextReader gives them up to its end (a Ctrl-Z ends
  // it), then the index. Replaces what was held before.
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
    std::size_t start;  // in bytes_
    std::size_t length;
    std::size_t line;
  };
  std::string_view Rest(const Heading& heading) const {
    return std::string_view(bytes_).substr(heading.start, heading.length);
  }
  void IndexHeadings();
  std::size_t SearchHeading(std::string_view rest) const;

  std::string bytes_;                     // the lines one after the other
  std::vector<std::size_t> starts_{0};    // line i is bytes_[starts_[i], starts_[i + 1])
  std::vector<Heading> headings_;         // sorted by their rest
  // lowest_[k][i]: the lowest line of headings_[i .. i + 2^k - 1]. Headings whose
  // rest begins with a text form one run of headings_; two overlapping blocks of
  // a power of two give the run's first line.
  std::vector<std::vector<std::size_t>> lowest_;
};

// The last heading one scorer found in a held listing: the games of a board
// follow one another. Each thread that scores keeps its own.
class LastHeading {
 public:
  std::size_t Find(const HeldListing& listing, std::string_view rest) {
    if (!known_ || rest != rest_) {
      rest_.assign(rest);
      found_ = listing.FirstHeading(rest);
      known_ = true;
    }
    return found_;
  }
  void Forget() { known_ = false; }

 private:
  std::string rest_;
  std::size_t found_ = 0;
  bool known_ = false;
};

}  // namespace krokit
