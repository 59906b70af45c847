#include "common/scoring/roster.h"

#include <algorithm>
#include <optional>

#include "common/base/runerror.h"
#include "common/scoring/pbngame.h"

namespace krokit {

namespace {

// The buffer after the Board tag of board 2 ("21" does not count).
constexpr std::string_view kBoardTwo = "Board \"2\"]";

// Whether a South name other than an empty one stands twice among the first `count`.
bool RepeatsAName(const std::vector<Text>& names, std::size_t count) {
  for (std::size_t k = 1; k < count; ++k) {
    if (names[k].empty()) continue;
    for (std::size_t j = 0; j < k; ++j)
      if (names[j] == names[k]) return true;
  }
  return false;
}

}  // namespace

std::vector<Text> BuildRoster(TagScanner& scanner, Text& boardText, std::string_view fileName) {
  std::vector<Text> names;  // at most one beyond the table, enough to tell it is full
  std::size_t southCount = 0;
  std::optional<Text> firstBoard;
  std::optional<std::size_t> beforeOtherBoard;  // South tags before a second board value
  bool foundBoardTwo = false;

  while (scanner.NextTag()) {
    const bool south = scanner.NameIs("South");
    if (south || scanner.NameIs("Board")) scanner.KeepName();
    if (south && scanner.ReadTagRest()) {
      if (names.size() <= static_cast<std::size_t>(kMaxPlayers))
        names.push_back(Bounded(Printable(scanner.TakeQuotedValue()), kNameLength));
      ++southCount;
    } else if (!south && scanner.NameIs("Board") && scanner.ReadTagRest()) {
      boardText = Printable(scanner.TakeQuotedValue());
      if (!firstBoard) firstBoard = boardText;
      else if (!beforeOtherBoard && boardText != *firstBoard) beforeOtherBoard = southCount;
      if (scanner.TagBuffer == kBoardTwo) {
        foundBoardTwo = true;
        break;
      }
    }
  }

  std::size_t rosterSize = southCount;
  if (!foundBoardTwo && beforeOtherBoard) rosterSize = *beforeOtherBoard;
  // Boards out of order (3, 1, 2) would give the players of the boards before
  // board 2, each once per board: the first board's players are the roster.
  if (foundBoardTwo && beforeOtherBoard && *beforeOtherBoard < rosterSize &&
      RepeatsAName(names, std::min(rosterSize, names.size())))
    rosterSize = *beforeOtherBoard;
  if (rosterSize > static_cast<std::size_t>(kMaxPlayers))
    StopRun(fileName, "more than " + std::to_string(kMaxPlayers) +
                          " players on its first board; at most " + std::to_string(kMaxPlayers) +
                          " can be scored");
  names.resize(rosterSize);

  std::size_t longest = 0;
  for (const Text& name : names) longest = std::max(longest, name.size());
  for (Text& name : names) name = PadRight(name, longest);

  scanner.Reopen();
  return names;
}

}  // namespace krokit
