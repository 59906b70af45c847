/*
 * Turns a finished game record into PBN lines: the tags in a fixed order, the auction and play
 * worked out from deal and contract, then any commentary and the empty line that parts it from the
 * next game. Nothing random happens here, so equal records give equal text.
 */
#include "game.h"

namespace krokit::bench {
namespace {

// The value goes between the quotes unchanged, so it must not hold a quote itself.
std::string Tag(const char* name, const std::string& value) {
  return std::string("[") + name + " \"" + value + "\"]";
}

}  // namespace

void WriteFileHeader(Output& out) {
  out.Line("% PBN 2.1");
  out.Line("% EXPORT");
}

void WriteGame(Output& out, const GameRecord& game) {
  // The record only points to its deal, which must be set and still alive here.
  const Deal& deal = *game.deal;
  const Contract& contract = game.contract;
  out.Line(Tag("Event", "Bench Pairs"));
  out.Line(Tag("Site", "Bench Hall"));
  out.Line(Tag("Date", "2024.03.14"));
  out.Line(Tag("Board", std::to_string(deal.board)));
  out.Line(Tag("West", "Kro"));
  out.Line(Tag("North", "Kro"));
  out.Line(Tag("East", "Kro"));
  out.Line(Tag("South", game.south));
  out.Line(Tag("Dealer", std::string(1, deal.dealer)));
  out.Line(Tag("Vulnerable", deal.vulnerable));
  out.Line(Tag("Deal", DealText(deal)));
  out.Line(Tag("Declarer", std::string(1, contract.declarer)));
  out.Line(Tag("Contract", ContractText(contract)));
  out.Line(Tag("Result", std::to_string(game.tricks)));
  // Stands right after Result and in the form that addscore inserts, such as [Score "NS 420"].
  if (game.scoreTag) out.Line(Tag("Score", "NS " + std::to_string(game.northSouthScore)));
  out.Line(Tag("Auction", std::string(1, deal.dealer)));
  for (const std::string& line : AuctionLines(deal.dealer, contract)) out.Line(line);
  out.Line(Tag("Play", std::string(1, OpeningLeader(contract))));
  for (const std::string& line : PlayLines(deal, contract)) out.Line(line);
  out.Line("*");
  if (game.commentary == Commentary::kOneLine) {
    out.Line("{Kro: the lead was from a sequence}");
  } else if (game.commentary == Commentary::kBlock) {
    out.Line("{Kro: declarer drew trumps");
    out.Line(" and cashed the long suit");
    out.Line(" before giving up the last trick}");
  }
  out.Line("");
}

std::string PlayerName(int index) {
  static const char* const kNames[] = {"Ann",  "Bobby", "Carl",  "Dora", "Erik", "Fay",  "Gus",
                                       "Hilde", "Ivo",  "Jana",  "Kurt", "Lena", "Mats", "Nina",
                                       "Olaf", "Pia",   "Quinn", "Rolf", "Sven", "Tove", "Ulla",
                                       "Vera", "Wim",   "Xena",  "Yves", "Zora"};
  constexpr int kCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);
  std::string name = kNames[index % kCount];
  // The first round of 26 names stays bare and the number starts at 2: index 25 is "Zora", 26 is
  // "Ann2" and 52 is "Ann3".
  if (index >= kCount) name += std::to_string(index / kCount + 1);
  return name;
}

}  // namespace krokit::bench
