#pragma once
// The PBN text of one game as the robot records it.

#include <string>

#include "deal.h"
#include "output.h"

namespace krokit::bench {

enum class Commentary { kNone, kOneLine, kBlock };

struct GameRecord {
  const Deal* deal = nullptr;
  std::string south;  // the player at this table
  Contract contract;
  int tricks = 0;
  int northSouthScore = 0;
  bool scoreTag = true;
  Commentary commentary = Commentary::kNone;
};

// The lines before the first game of every generated file.
void WriteFileHeader(Output& out);

// Event .. Play tags, the auction and play lines, optional commentary after the
// play, and the empty line that ends the game. The only words in it that the
// kit's programs look for ("Event", "West", "Board", tag keys) are the tag names.
void WriteGame(Output& out, const GameRecord& game);

// Names that start no tag test of the scanner and hold no word the line
// readers look for; `index` from 0, unique up to any count.
std::string PlayerName(int index);

}  // namespace krokit::bench
