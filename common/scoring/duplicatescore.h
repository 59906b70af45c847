#pragma once
// The duplicate scoring laws: a contract's score from the tricks its declarer won,
// and the reading of contracts, declarers, results and vulnerability as PBN files
// spell them.

#include <optional>
#include <string_view>

namespace krokit {

struct Contract {
  int level = 0;          // 1..7
  char strain = 0;        // 'C', 'D', 'H', 'S', 'N'
  int doubled = 0;        // 0, 1 (X or *), 2 (XX)
  bool passedOut = false;
};

// "Pass" or "AP", "1N", "3NT", "5D*", "4HX", "6SXX" (letters in either case, blanks around
// them passed over; "**" for redoubled where "*" stands for doubled); anything else
// is no contract.
std::optional<Contract> ReadContract(std::string_view text);

// The declarer side's score by the laws; tricks 0..13. A passed-out board scores 0.
int DuplicateScore(const Contract& contract, bool vulnerable, int tricks);

// The score from North-South's side. A passed-out contract scores 0 whatever the
// rest says. Otherwise the declarer is N, E, S or W (an irregular declarer's
// leading "^" dropped), the result 0..13 tricks, the vulnerability None, Love, -,
// NS, N-S, EW, E-W, All or Both; no score when any of them cannot be read.
std::optional<int> NorthSouthScore(std::string_view contract, std::string_view declarer,
                                   std::string_view result, std::string_view vulnerable);

}  // namespace krokit
