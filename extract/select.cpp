#include "common/base/numbers.h"
#include "common/base/pbntag.h"
#include "common/dos/console.h"
#include "common/dos/dosfs.h"
#include "extract/run.h"

namespace krokit::extract {

namespace {

constexpr std::string_view kCommentHeader = "                      Get comment screen";
constexpr std::string_view kCommentEnd = "% eoc";

}  // namespace

int FileChosenGame(ExtractRun& run) {
  int tally = 0;
  Text boardTag = "[Board \"" + IntStr(run.filingNumber) + "\"]";
  while (!run.candidateReader.AtEnd()) {
    run.line = run.candidateReader.ReadLine();
    if (HoldsTag(run.line, run.gameTag)) ++tally;
    if (HoldsTag(run.line, kBoardTag)) run.line = boardTag;
    if (run.chosenNumber == tally) run.collection.WriteLine(run.line);
  }
  return tally;
}

int SelectGames(ExtractRun& run) {
  for (;;) {
    run.gameTally = 0;
    run.candidateReader.Open(kCandidatesName);
    WriteLine();
    Write("new? (0 to exit)");
    // The end of stdin reads as 0.
    run.chosenNumber = ReadNumber();
    if (run.chosenNumber > kCommentOffset) run.chosenNumber = CommentScreen(run, run.chosenNumber);
    ++run.filingNumber;
    if (run.chosenNumber == 0) {
      FinishRun(run);
      return 0;
    }
    run.gameTally = FileChosenGame(run);
    // Filed for good: kept however the session ends, whole beside another's.
    run.collection.WriteThrough();
    run.candidateReader.Close();
    if (run.gameTally > kMaxPassGames) {
      // This end writes no closing empty line and leaves the temporary files.
      run.collection.Close();
      return 0;
    }
  }
}

int CommentScreen(ExtractRun& run, int chosen) {
  chosen -= kCommentOffset;
  ClearScreen();
  WriteLine(kCommentHeader);
  WriteLine();
  WriteLine("please type eoc to finish");
  WriteLine();
  for (;;) {
    bool ended = false;
    Text typed = ReadTypedLine(&ended);
    Text comment = "% ";
    Append(comment, typed);
    // The end of stdin closes the block as the end marker would.
    if (comment == kCommentEnd || ended) {
      run.collection.WriteLine();
      run.collection.WriteThrough();
      break;
    }
    run.collection.WriteLine(comment);
  }
  ClearScreen();
  return chosen;
}

void FinishRun(ExtractRun& run) {
  run.collection.WriteLine();
  run.candidateReader.Close();
  run.collection.Close();
  // tmp2.tmp is only made by a game; an input without one leaves none to erase.
  for (std::string_view name : {kCandidatesName, kCurrentGameName})
    if (EntryExists(name)) EraseFile(name);
}

}  // namespace krokit::extract
