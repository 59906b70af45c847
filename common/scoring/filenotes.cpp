/*
 * Tallies how the games of one file got their scores and reports the unusual cases at the end.
 * Count is called once per game and sorts it by score source; Write then reads the totals and the
 * roster departures gathered beside them, and prints one note per kind that occurred.
 */
#include "common/scoring/filenotes.h"

#include "common/dos/program.h"

namespace krokit {

namespace {

constexpr std::size_t kBoardsNamed = 10;  // a note names at most so many boards

std::string Games(int count) { return std::to_string(count) + (count == 1 ? " game" : " games"); }

}  // namespace

void FileNotes::Count(ScoreSource source, const Text& boardText) {
  ++games;
  if (source == ScoreSource::kLaws) ++lawScores;
  if (source == ScoreSource::kLawsForScore) ++unreadScores;
  // A game scored by its tag, passed out or scored by the laws needs no board list, so only
  // unknown scores go further.
  if (source != ScoreSource::kUnknown) return;
  ++unknownScores;
  const std::string board = boardText.empty() ? std::string("without a number") : std::string(boardText);
  for (const std::string& noted : unknownBoards)
    if (noted == board) return;
  unknownBoards.push_back(board);
}

bool FileNotes::Write(const std::string& fileName, std::string_view rosterRule) const {
  if (games > 0 && !anyBoard)
    Note(fileName + ": no game has a Board tag; all its games are taken as one board");
  if (lawScores > 0)
    Note(fileName + ": " + Games(lawScores) + " had no Score tag; " +
         (lawScores == 1 ? "its score comes" : "their scores come") + " from contract and result");
  if (unreadScores > 0)
    Note(fileName + ": " + Games(unreadScores) + " had a Score tag that gives no score (another side than NS or EW, or no number); " +
         (unreadScores == 1 ? "its score comes" : "their scores come") + " from contract and result");
  if (unknownScores > 0) {
    std::string boards;
    // With 12 boards the first ten are named and ", ..." follows.
    for (std::size_t k = 0; k < unknownBoards.size() && k < kBoardsNamed; ++k)
      boards += (k == 0 ? "" : ", ") + unknownBoards[k];
    if (unknownBoards.size() > kBoardsNamed) boards += ", ...";
    Note(fileName + ": " + Games(unknownScores) + " (" +
         (unknownBoards.size() == 1 ? "board " : "boards ") + boards + ") " +
         (unknownScores == 1 ? "has" : "have") +
         " no Score tag, nor a contract, declarer, result and vulnerability to score by; " +
         (unknownScores == 1 ? "it scores 0" : "they score 0"));
  }
  if (roster.any()) Note(fileName + ": " + roster.Note(rosterRule));
  // Scores worked out by the laws are noted but do not make the result true.
  return unknownScores > 0 || roster.any();
}

}  // namespace krokit
