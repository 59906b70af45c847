#pragma once
// The departures of one PBN file from what the scoring programs expect, counted
// while it is scored and told in one note per kind once it is done.

#include <string>
#include <vector>

#include "common/base/text.h"
#include "common/scoring/boardplayers.h"
#include "common/scoring/gamescore.h"

namespace krokit {

struct FileNotes {
  int lawScores = 0;      // games without a Score tag, scored by the laws
  int unreadScores = 0;   // games whose Score tag gives no score, by the laws
  int unknownScores = 0;  // games whose score cannot be known, scored 0
  std::vector<std::string> unknownBoards;  // their boards, each once
  bool anyBoard = false;  // a game of the file had a Board tag
  int games = 0;
  RosterDepartures roster;

  void Count(ScoreSource source, const Text& boardText);
  // The notes for `fileName`; `rosterRule` says what was done with the boards that
  // do not match. True when the report is known to be wrong (a score that cannot be
  // known, a board that does not match).
  bool Write(const std::string& fileName, std::string_view rosterRule) const;
};

}  // namespace krokit
