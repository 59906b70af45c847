#include "common/scoring/boardplayers.h"

#include "common/scoring/roster.h"

namespace krokit {

namespace {

// A South value as the roster holds it: cut to 15 characters, padded as the others.
Text AsRosterName(const PbnGame& game, std::size_t width) {
  return PadRight(Bounded(game.south.value_or(Text()), kNameLength), width);
}

std::string Trimmed(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

}  // namespace

BoardPlayers PlayersOfBoard(const std::vector<PbnGame>& games, const std::vector<Text>& roster) {
  BoardPlayers board;
  const std::size_t width = roster.empty() ? 0 : roster.front().size();
  board.matches = games.size() == roster.size();
  for (std::size_t k = 0; board.matches && k < games.size(); ++k)
    board.matches = games[k].south && AsRosterName(games[k], width) == roster[k];
  for (std::size_t k = 0; k < games.size(); ++k) board.records.push_back(board.matches ? static_cast<int>(k) + 1 : 0);
  if (board.matches) return board;

  std::vector<bool> given(roster.size(), false);
  std::string strangers;
  for (std::size_t k = 0; k < games.size(); ++k) {
    const Text name = AsRosterName(games[k], width);
    for (std::size_t r = 0; r < roster.size(); ++r) {
      if (!given[r] && roster[r] == name) {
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
  if (strangers.empty() && missing.empty()) what += ", South names in another order";
  return board;
}

void RosterDepartures::Add(const Text& boardText, const std::string& what) {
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
