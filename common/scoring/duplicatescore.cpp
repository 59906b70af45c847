/*
 * Turns the contract, declarer, result and vulnerability texts of a game into a duplicate score.
 * NorthSouthScore reads the contract through ReadContract, checks the other three texts, and
 * passes the parsed values to DuplicateScore, which counts for the declarer's side; the sign is
 * then set for North-South. Text that cannot be read ends in an empty optional, which stays
 * distinct from a real score of 0.
 */
#include "common/scoring/duplicatescore.h"

#include <algorithm>
#include <cctype>

namespace krokit {

namespace {

std::string_view TrimmedBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The cast matters because toupper is undefined for negative values other than EOF, which a plain
// char may hold.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// The sizes are compared first because std::equal with three iterators would read past the end of
// a shorter `b`.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

// The trick value of one trick bid beyond the first in the strain.
int TrickValue(char strain) { return strain == 'C' || strain == 'D' ? 20 : 30; }

// Doubled undertricks: the first, the second and third, then each further one.
int DoubledPenalty(bool vulnerable, int down) {
  const int first = vulnerable ? 200 : 100;
  const int secondAndThird = vulnerable ? 300 : 200;
  // Not vulnerable and four down: 100 + 200 * 2 + 300 * 1 = 800. The min and max keep each term
  // within its own range of tricks, so one down costs just the first.
  return first + secondAndThird * std::min(down - 1, 2) + 300 * std::max(down - 3, 0);
}

}  // namespace

std::optional<Contract> ReadContract(std::string_view text) {
  text = TrimmedBlanks(text);
  Contract contract;
  // "AP" (all pass) is how some exporters write a passed-out board's contract.
  if (SameLetters(text, "Pass") || SameLetters(text, "AP")) {
    contract.passedOut = true;
    return contract;
  }
  if (text.empty() || text.front() < '1' || text.front() > '7') return std::nullopt;
  contract.level = text.front() - '0';
  text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  contract.strain = Upper(text.front());
  if (contract.strain != 'C' && contract.strain != 'D' && contract.strain != 'H' &&
      contract.strain != 'S' && contract.strain != 'N')
    return std::nullopt;
  text.remove_prefix(1);
  // The T is optional, so "3N" and "3NT" both leave nothing behind, and what remains can only be a
  // doubling mark.
  if (contract.strain == 'N' && !text.empty() && Upper(text.front()) == 'T') text.remove_prefix(1);
  if (SameLetters(text, "X") || text == "*") {
    contract.doubled = 1;
  } else if (SameLetters(text, "XX") || text == "**") {
    contract.doubled = 2;
  } else if (!text.empty()) {
    // Any leftover refuses the contract, even a blank before the mark, as in "4H X".
    return std::nullopt;
  }
  return contract;
}

// Expects a contract as ReadContract fills it and tricks already in range; neither is checked
// here.
int DuplicateScore(const Contract& contract, bool vulnerable, int tricks) {
  if (contract.passedOut) return 0;
  const int needed = contract.level + 6;
  const int factor = 1 << contract.doubled;  // 1, 2 or 4
  if (tricks < needed) {
    const int down = needed - tricks;
    if (contract.doubled == 0) return -down * (vulnerable ? 100 : 50);
    // DoubledPenalty already holds the doubled amounts, so the factor is halved: 1 for doubled, 2
    // for redoubled.
    return -DoubledPenalty(vulnerable, down) * (factor / 2);
  }
  const int value = TrickValue(contract.strain);
  const int trickPoints = (contract.level * value + (contract.strain == 'N' ? 10 : 0)) * factor;
  int score = trickPoints;
  // The game bonus looks at the points after doubling: 2H doubled gives 2 * 30 * 2 = 120 and earns
  // it, while 2H undoubled gives 60 and gets 50.
  score += trickPoints >= 100 ? (vulnerable ? 500 : 300) : 50;
  if (contract.level == 6) score += vulnerable ? 750 : 500;
  if (contract.level == 7) score += vulnerable ? 1500 : 1000;
  score += 50 * contract.doubled;
  const int over = tricks - needed;
  // Vulnerable 4S doubled with 11 tricks: 240 + 500 + 50, then 1 * 100 * 2 for the overtrick, 990
  // in all.
  score += contract.doubled == 0 ? over * value : over * (vulnerable ? 100 : 50) * factor;
  return score;
}

std::optional<int> NorthSouthScore(std::string_view contractText, std::string_view declarer,
                                   std::string_view result, std::string_view vulnerable) {
  const std::optional<Contract> contract = ReadContract(contractText);
  if (!contract) return std::nullopt;
  if (contract->passedOut) return 0;

  declarer = TrimmedBlanks(declarer);
  if (!declarer.empty() && declarer.front() == '^') declarer.remove_prefix(1);
  if (declarer.size() != 1) return std::nullopt;
  const char seat = Upper(declarer.front());
  if (seat != 'N' && seat != 'E' && seat != 'S' && seat != 'W') return std::nullopt;
  const bool northSouth = seat == 'N' || seat == 'S';

  result = TrimmedBlanks(result);
  // At most two digits are let through, so the sum below cannot overflow before the check against
  // 13.
  if (result.empty() || result.size() > 2) return std::nullopt;
  int tricks = 0;
  for (char c : result) {
    if (c < '0' || c > '9') return std::nullopt;
    tricks = tricks * 10 + (c - '0');
  }
  if (tricks > 13) return std::nullopt;

  vulnerable = TrimmedBlanks(vulnerable);
  bool nsVulnerable = false;
  bool ewVulnerable = false;
  if (SameLetters(vulnerable, "None") || SameLetters(vulnerable, "Love") || vulnerable == "-") {
  } else if (SameLetters(vulnerable, "NS") || SameLetters(vulnerable, "N-S")) {
    nsVulnerable = true;
  } else if (SameLetters(vulnerable, "EW") || SameLetters(vulnerable, "E-W")) {
    ewVulnerable = true;
  } else if (SameLetters(vulnerable, "All") || SameLetters(vulnerable, "Both")) {
    nsVulnerable = ewVulnerable = true;
  } else {
    return std::nullopt;
  }

  const int score = DuplicateScore(*contract, northSouth ? nsVulnerable : ewVulnerable, tricks);
  // East making 4S exactly, not vulnerable, scores 420 for the declarer and so -420 here.
  return northSouth ? score : -score;
}

}  // namespace krokit
