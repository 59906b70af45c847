#pragma once
// Bridge facts for generated games: the deal of a board, the contracts played on
// it, their duplicate scores, and the auction and play lines of a game.

#include <array>
#include <string>
#include <vector>

#include "random.h"

namespace krokit::bench {

// Seats in PBN order; every rotation below counts clockwise from North.
inline constexpr char kSeats[] = "NESW";

struct Card {
  int suit;  // 0 spades, 1 hearts, 2 diamonds, 3 clubs
  int rank;  // 0 ace .. 12 two
};

// One board as every table plays it (duplicate).
struct Deal {
  int board = 1;
  char dealer = 'N';
  const char* vulnerable = "None";
  // Hands of N, E, S, W; each in the order its cards will be played.
  std::array<std::vector<Card>, 4> hands;
};

struct Contract {
  int level = 1;
  char strain = 'N';  // C, D, H, S or N (no trump)
  char declarer = 'N';
};

// Dealer and vulnerability follow the usual 16-board cycle.
Deal MakeDeal(int board, Random& random);

// "N:" and the four hands from North, suits S.H.D.C, ranks from the ace down.
std::string DealText(const Deal& deal);

// The contract most tables reach on a board.
Contract PickContract(Random& random);

// What one table plays: mostly the board's contract, sometimes a neighbour.
Contract VaryContract(const Contract& par, Random& random);

// Tricks taken by declarer, clustered around the contract's need.
int PickTricks(const Contract& contract, Random& random);

// "4S", "3NT".
std::string ContractText(const Contract& contract);

// Undoubled duplicate score from the North-South side.
int NorthSouthScore(const Contract& contract, int tricks, const char* vulnerable);

// Calls from the dealer, four to a line: passes up to declarer, the contract,
// three passes.
std::vector<std::string> AuctionLines(char dealer, const Contract& contract);

// The seat on declarer's left, who leads.
char OpeningLeader(const Contract& contract);

// Thirteen tricks, each line the cards of the players in seat order from the
// opening leader; each player follows suit when able. The first two characters
// are the card led.
std::vector<std::string> PlayLines(const Deal& deal, const Contract& contract);

}  // namespace krokit::bench
