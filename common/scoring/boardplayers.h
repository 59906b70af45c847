#pragma once
// Which player of the roster each game of one board belongs to. The roster is
// board 1's; a file that keeps to it, one game per player in the same order on
// every board, has game k of a board go to player k. A board that does not never
// moves games onto the wrong players: each game goes to the player its South tag
// names, and a game whose South tag names none of them belongs to nobody.

#include <string>
#include <vector>

#include "common/base/text.h"
#include "common/scoring/pbngame.h"

namespace krokit {

struct BoardPlayers {
  bool matches = true;       // the games are the roster's players, in roster order
  std::vector<int> records;  // per game its record (from 1); 0: nobody's
  std::string difference;    // what differs, when the board does not match
};

// `roster`: the names as BuildRoster gives them (cut to 15 characters, padded).
// A player meets one game of a board at most; a second game of the same South
// name goes to the next player of that name, else to nobody.
BoardPlayers PlayersOfBoard(const std::vector<PbnGame>& games, const std::vector<Text>& roster);

// What each file's first board that does not match says, with the count of the
// others, for one note per file.
struct RosterDepartures {
  std::string firstBoard;
  std::string difference;
  int otherBoards = 0;
  bool any() const { return !firstBoard.empty() || otherBoards > 0; }
  void Add(const Text& boardText, const std::string& what);
  // The note's text after the file's name.
  std::string Note(std::string_view rule) const;
};

}  // namespace krokit
