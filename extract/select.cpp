#include "common/base/dostext.h"
#include "common/base/numbers.h"
#include "common/base/pbntag.h"
#include "common/dos/console.h"
#include "common/dos/dosfs.h"
#include "common/dos/folderlock.h"
#include "common/dos/program.h"
#include "extract/run.h"

namespace krokit::extract {

namespace {

constexpr std::string_view kCommentHeader = "                      Get comment screen";
constexpr std::string_view kCommentEnd = "% eoc";

// What a filing adds to the collection's tags, as a count of it would find them.
void CountTagsOf(std::string_view line, FiledTags& tags) {
  if (HoldsTag(line, kEventTag)) ++tags.events;
  if (HoldsTag(line, kBoardTag)) ++tags.boards;
}

// A number that names no game still uses up its filing number, as the games
// filed later show.
void NoteMissingGame(const ExtractRun& run) {
  const std::string games = IntStr(run.gameTally) + (run.gameTally == 1 ? " game" : " games");
  Note(run.inputName + " holds " + games + ", none numbered " + IntStr(run.chosenNumber) + ": " +
       (run.comment.empty() ? "nothing is filed" : "only the comment is filed") +
       " and filing number " + IntStr(run.filingNumber) + " is used up");
}

}  // namespace

int FileChosenGame(ExtractRun& run) {
  FolderHold hold(run.collectionDirectory);
  // Games another session filed since this one's last filing come first.
  FiledTags now = CountFiledTags(run.collectionPath);
  const int filedMeanwhile = now.Games() - run.collectionSeen.Games();
  if (filedMeanwhile > 0) run.filingNumber += filedMeanwhile;
  TextWriter collection;
  collection.Append(run.collectionPath);
  collection.Write(run.comment);
  // The comment is whole lines, each ended by CR LF.
  for (std::size_t at = 0, end; (end = run.comment.find(kLineEnd, at)) != std::string::npos;
       at = end + kLineEnd.size())
    CountTagsOf(std::string_view(run.comment).substr(at, end - at), now);
  int tally = 0;
  Text boardTag = "[Board \"" + IntStr(run.filingNumber) + "\"]";
  while (!run.candidateReader.AtEnd()) {
    run.line = run.candidateReader.ReadLine();
    if (HoldsTag(run.line, run.gameTag)) ++tally;
    if (HoldsTag(run.line, kBoardTag)) run.line = boardTag;
    if (run.chosenNumber == tally) {
      collection.WriteLine(run.line);
      CountTagsOf(run.line, now);
    }
  }
  // Filed for good, whole: kept however the session ends.
  collection.Close();
  run.collectionSeen = now;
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
    run.comment.clear();
    if (run.chosenNumber > kCommentOffset) run.chosenNumber = CommentScreen(run, run.chosenNumber);
    ++run.filingNumber;
    if (run.chosenNumber == 0) {
      FinishRun(run);
      return 0;
    }
    run.gameTally = FileChosenGame(run);
    run.candidateReader.Close();
    if (run.chosenNumber < 1 || run.chosenNumber > run.gameTally) NoteMissingGame(run);
    // This end writes no closing empty line and leaves the temporary files.
    if (run.gameTally > kMaxPassGames) return 0;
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
      run.comment += kLineEnd;
      break;
    }
    run.comment += comment;
    run.comment += kLineEnd;
  }
  ClearScreen();
  return chosen;
}

void FinishRun(ExtractRun& run) {
  {
    FolderHold hold(run.collectionDirectory);
    TextWriter collection;
    collection.Append(run.collectionPath);
    collection.WriteLine();
    collection.Close();
  }
  run.candidateReader.Close();
  // tmp2.tmp is only made by a game; an input without one leaves none to erase.
  for (std::string_view name : {kCandidatesName, kCurrentGameName})
    if (EntryExists(name)) EraseFile(name);
}

}  // namespace krokit::extract
