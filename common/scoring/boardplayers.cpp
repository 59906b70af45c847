/*
 * Assigns the games of one board to the players of a roster by South name, and words what differs.
 * PlayersOfBoard first compares position by position, game k with player k; when the counts or one
 * pair disagree, it starts over and looks each game up by name. RosterDepartures keeps the first
 * difference it is given, counts the later ones, and turns both into one sentence.
 */
#include "common/scoring/boardplayers.h"

#include "common/scoring/roster.h"

namespace krokit {

namespace {

// Whether a game's South value is the roster name `name` (the value cut to 15
// characters, padded with blanks as the roster's names are).
bool IsRosterName(const PbnGame& game, std::string_view name) {
  if (!game.south) return false;
  // Since the value is cut first, two South values alike in their first 15 characters count as the
  // same player.
  const std::string_view south = std::string_view(*game.south).substr(0, kNameLength);
  if (name.size() < south.size() || name.substr(0, south.size()) != south) return false;
  return name.find_first_not_of(' ', south.size()) == std::string_view::npos;
}

std::string Trimmed(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

}  // namespace

BoardPlayers PlayersOfBoard(const std::vector<PbnGame>& games, const std::vector<Text>& roster) {
  BoardPlayers board;
  board.matches = games.size() == roster.size();
  for (std::size_t k = 0; board.matches && k < games.size(); ++k)
    board.matches = IsRosterName(games[k], roster[k]);
  // On a mismatch all records start at 0, which the search below leaves standing for a game it
  // cannot place.
  for (std::size_t k = 0; k < games.size(); ++k) board.records.push_back(board.matches ? static_cast<int>(k) + 1 : 0);
  if (board.matches) return board;

  // Marks the players already taken, so a repeated name gets one game per entry: a roster of Ann,
  // Ann with three games of Ann gives records 1, 2 and 0.
  std::vector<bool> given(roster.size(), false);
  std::string strangers;
  for (std::size_t k = 0; k < games.size(); ++k) {
    for (std::size_t r = 0; r < roster.size(); ++r) {
      if (!given[r] && IsRosterName(games[k], roster[r])) {
        given[r] = true;
        board.records[k] = static_cast<int>(r) + 1;
        break;
      }
    }
    if (board.records[k] == 0 && strangers.empty())
      strangers = games[k].south ? "South \"" + Trimmed(*games[k].south) + "\" is none of them"
                                 : "a game has no South tag";
  }
  std::string missing;
  for (std::size_t r = 0; r < roster.size(); ++r)
    if (!given[r] && missing.empty()) missing = "\"" + Trimmed(roster[r]) + "\" has no game";
  std::string& what = board.difference;
  what = std::to_string(games.size()) + (games.size() == 1 ? " game" : " games") + " for " +
         std::to_string(roster.size()) + (roster.size() == 1 ? " player" : " players");
  if (!strangers.empty()) what += "; " + strangers;
  if (!missing.empty()) what += "; " + missing;
  // Nobody is left over on either side, so the counts agree and only the order can differ.
  if (strangers.empty() && missing.empty()) what += ", South names in another order";
  return board;
}

void RosterDepartures::Add(const Text& boardText, const std::string& what) {
  // An empty board text is stored as words, so firstBoard is filled after the first call and later
  // calls only count.
  if (firstBoard.empty() && difference.empty()) {
    firstBoard = boardText.empty() ? std::string("without a number") : std::string(boardText);
    difference = what;
  } else {
    ++otherBoards;
  }
}

std::string RosterDepartures::Note(std::string_view rule) const {
  std::string note = "board " + firstBoard + " does not match the players of the first board (" +
                     difference + ")";
  if (otherBoards > 0)
    note += ", nor do " + std::to_string(otherBoards) + (otherBoards == 1 ? " more board" : " more boards");
  return note + ": " + std::string(rule);
}

}  // namespace krokit
