#pragma once
// What a game shows and scores: its line shows its own tags; its North-South score
// comes from its Score tag, or by the laws from its own tags, else those of the
// game before it on the same board.

#include <optional>

#include "common/base/text.h"
#include "common/scoring/pbngame.h"

namespace krokit {

// Where a game's score came from.
enum class ScoreSource : unsigned char {
  kScoreTag,   // its Score tag
  kPassedOut,  // Contract "Pass": 0 whatever else it says
  kLaws,       // no Score tag: from contract, declarer, result and vulnerability
  kLawsForScore,  // a Score tag that cannot be read: by the laws as without one
  kUnknown,    // none of these can be read: scored 0
};

// A Score tag's buffer (`Score "NS 420"]`) as a North-South score text of at most
// five characters: NS n as it stands, EW n with its sign changed, a bare n the
// side of `declarer` (N or S: North-South; any other: East-West); of both sides
// ("NS 420 EW -420") the North-South one. None for another side word ("XY 50")
// or a value without a number ("", "-").
std::optional<Text> NorthSouthScoreText(const Text& scoreTag, const Text& declarer);

// The texts of `game` into `tags` (board, declarer, contract, result, score text,
// lead), a tag it lacks as empty; `before` is the game before it, whose tags stand
// in for those `game` lacks in the score when it is of the same board. A game
// without a board keeps the board text.
ScoreSource TakeGame(GameTags& tags, const PbnGame& game, const PbnGame* before);

}  // namespace krokit
