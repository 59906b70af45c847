/*
 * Builds the content of a generated game from random draws: a shuffled deal, a contract near the
 * board's par and a trick count, and from these the score, the auction and a card-by-card play.
 * Seats are worked with as positions in "NESW" and cards as suit and rank numbers in which a lower
 * rank is the better card; the texts, the sorting and the choice of a trick's winner all rest on
 * that order.
 */
#include "deal.h"

#include <algorithm>
#include <cstring>

namespace krokit::bench {
namespace {

constexpr char kSuits[] = "SHDC";
constexpr char kRanks[] = "AKQJT98765432";

// The seat must be one of the four letters, as the position found is used without a test for null.
int SeatIndex(char seat) { return static_cast<int>(std::strchr(kSeats, seat) - kSeats); }

char SeatAfter(char seat, int steps) { return kSeats[(SeatIndex(seat) + steps) % 4]; }

// The -1 for no trump equals no card's suit, so in PlayLines no card can win as a trump.
int TrumpSuit(char strain) {
  const char* at = std::strchr(kSuits, strain);
  return at == nullptr ? -1 : static_cast<int>(at - kSuits);
}

std::string CardText(Card card) {
  return std::string{kSuits[card.suit], kRanks[card.rank]};
}

bool DeclarerVulnerable(const char* vulnerable, char declarer) {
  std::string vul = vulnerable;
  if (vul == "All") return true;
  bool northSouth = declarer == 'N' || declarer == 'S';
  return (vul == "NS" && northSouth) || (vul == "EW" && !northSouth);
}

int DeclarerScore(const Contract& contract, int tricks, bool vulnerable) {
  int need = 6 + contract.level;
  // 4S needs 10 tricks: with 8 it gives -(10 - 8) * 50 = -100, or -200 when vulnerable.
  if (tricks < need) return -(need - tricks) * (vulnerable ? 100 : 50);
  bool minor = contract.strain == 'C' || contract.strain == 'D';
  int perTrick = minor ? 20 : 30;
  // The extra 10 of no trump counts once, not per trick: 3NT is 100 and reaches game, while 4C is
  // 80 and does not.
  int contractPoints = perTrick * contract.level + (contract.strain == 'N' ? 10 : 0);
  int score = contractPoints + (tricks - need) * perTrick;
  // 4S with 11 tricks, not vulnerable: 120 for the contract, 30 for the overtrick and 300 for game
  // make 450. A slam bonus below comes on top of the game bonus.
  score += contractPoints >= 100 ? (vulnerable ? 500 : 300) : 50;
  if (contract.level == 6) score += vulnerable ? 750 : 500;
  if (contract.level == 7) score += vulnerable ? 1500 : 1000;
  return score;
}

}  // namespace

// Boards count from 1, since board - 1 picks the table entries: board 18 has index 17, so East
// deals (17 % 4 = 1) and North-South are vulnerable (17 % 16 = 1).
Deal MakeDeal(int board, Random& random) {
  static const char* const kVulnerable[16] = {"None", "NS", "EW", "All", "NS", "EW",
                                              "All", "None", "EW", "All", "None", "NS",
                                              "All", "None", "NS", "EW"};
  Deal deal;
  deal.board = board;
  deal.dealer = kSeats[(board - 1) % 4];
  deal.vulnerable = kVulnerable[(board - 1) % 16];
  std::array<Card, 52> pack;
  for (int i = 0; i < 52; ++i) pack[static_cast<std::size_t>(i)] = Card{i / 13, i % 13};
  // A Fisher-Yates shuffle from the top down; position 0 needs no step of its own.
  for (int i = 51; i > 0; --i) {
    std::swap(pack[static_cast<std::size_t>(i)], pack[static_cast<std::size_t>(random.Below(i + 1))]);
  }
  for (int i = 0; i < 52; ++i) deal.hands[static_cast<std::size_t>(i / 13)].push_back(pack[static_cast<std::size_t>(i)]);
  return deal;
}

std::string DealText(const Deal& deal) {
  std::string text = "N:";
  for (std::size_t seat = 0; seat < 4; ++seat) {
    if (seat > 0) text += ' ';
    // Sorted in a copy, because the order inside deal.hands decides the play.
    std::vector<Card> hand = deal.hands[seat];
    std::sort(hand.begin(), hand.end(), [](Card a, Card b) {
      return a.suit != b.suit ? a.suit < b.suit : a.rank < b.rank;
    });
    // The dots are written for a void too, so a suit is known by its place: no hearts gives two
    // dots in a row.
    for (int suit = 0; suit < 4; ++suit) {
      if (suit > 0) text += '.';
      for (Card card : hand) {
        if (card.suit == suit) text += kRanks[card.rank];
      }
    }
  }
  return text;
}

Contract PickContract(Random& random) {
  static const int kLevelWeights[7] = {4, 10, 12, 12, 3, 2, 1};
  Contract contract;
  contract.level = 1 + random.Weighted(kLevelWeights);
  contract.strain = "CDHSN"[random.Below(5)];
  contract.declarer = kSeats[random.Below(4)];
  return contract;
}

Contract VaryContract(const Contract& par, Random& random) {
  Contract contract = par;
  int roll = random.Below(10);
  if (roll == 0 || roll == 1) {
    // The clamp keeps the level legal: 1 lowered stays 1, and 7 raised stays 7.
    contract.level = std::clamp(par.level + (roll == 0 ? -1 : 1), 1, 7);
  } else if (roll == 2 || roll == 3) {
    contract.strain = "CDHSN"[random.Below(5)];
  }
  // Two seats on is the partner, so the contract stays with the same side.
  if (random.Below(5) == 0) contract.declarer = SeatAfter(par.declarer, 2);
  return contract;
}

int PickTricks(const Contract& contract, Random& random) {
  static const int kDeltaWeights[5] = {1, 3, 5, 3, 1};
  // The weighted index less 2 shifts the need by -2 to +2: 4S takes 8 to 12 tricks. At level 7 the
  // clamp brings 14 and 15 down to 13.
  int tricks = 6 + contract.level + random.Weighted(kDeltaWeights) - 2;
  return std::clamp(tricks, 0, 13);
}

std::string ContractText(const Contract& contract) {
  std::string text = std::to_string(contract.level);
  if (contract.strain == 'N') return text + "NT";
  return text + contract.strain;
}

int NorthSouthScore(const Contract& contract, int tricks, const char* vulnerable) {
  int score = DeclarerScore(contract, tricks, DeclarerVulnerable(vulnerable, contract.declarer));
  bool northSouth = contract.declarer == 'N' || contract.declarer == 'S';
  return northSouth ? score : -score;
}

std::vector<std::string> AuctionLines(char dealer, const Contract& contract) {
  std::vector<std::string> calls;
  // A dealer who is also declarer adds no pass here. Dealer N and declarer S in 4S give "Pass Pass
  // 4S Pass" and then "Pass Pass".
  for (char seat = dealer; seat != contract.declarer; seat = SeatAfter(seat, 1)) {
    calls.emplace_back("Pass");
  }
  calls.push_back(ContractText(contract));
  for (int i = 0; i < 3; ++i) calls.emplace_back("Pass");
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (i % 4 == 0) lines.emplace_back();
    else lines.back() += ' ';
    lines.back() += calls[i];
  }
  return lines;
}

char OpeningLeader(const Contract& contract) { return SeatAfter(contract.declarer, 1); }

std::vector<std::string> PlayLines(const Deal& deal, const Contract& contract) {
  // A copy to play from, since each card played is erased from its hand.
  std::array<std::vector<Card>, 4> hands = deal.hands;
  int trump = TrumpSuit(contract.strain);
  int firstLeader = SeatIndex(OpeningLeader(contract));
  int leader = firstLeader;
  std::vector<std::string> lines;
  for (int trick = 0; trick < 13; ++trick) {
    std::array<Card, 4> played{};
    for (int turn = 0; turn < 4; ++turn) {
      int seat = (leader + turn) % 4;
      std::vector<Card>& hand = hands[static_cast<std::size_t>(seat)];
      // Without a card of the suit led, the first card in the hand is played, whether that is a
      // discard or a trump.
      auto pick = hand.begin();
      if (turn > 0) {
        int led = played[static_cast<std::size_t>(leader)].suit;
        auto follow = std::find_if(hand.begin(), hand.end(), [led](Card c) { return c.suit == led; });
        if (follow != hand.end()) pick = follow;
      }
      played[static_cast<std::size_t>(seat)] = *pick;
      hand.erase(pick);
    }
    std::string line;
    for (int column = 0; column < 4; ++column) {
      if (column > 0) line += ' ';
      // Columns belong to seats, not to the order of play, so only in the first trick is the first
      // card sure to be the one led.
      line += CardText(played[static_cast<std::size_t>((firstLeader + column) % 4)]);
    }
    lines.push_back(line);
    int winner = leader;
    // Starting from the leader's card makes the order of the seats irrelevant. With spades as
    // trumps, a heart ace led loses to the spade two, but a diamond ace cannot beat it.
    for (int seat = 0; seat < 4; ++seat) {
      Card card = played[static_cast<std::size_t>(seat)];
      Card best = played[static_cast<std::size_t>(winner)];
      // The best card so far is of the led suit or a trump, so a card of
      // another suit wins only as a trump.
      bool beats = card.suit == best.suit ? card.rank < best.rank : card.suit == trump;
      if (beats) winner = seat;
    }
    leader = winner;
  }
  return lines;
}

}  // namespace krokit::bench
