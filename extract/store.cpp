#include "common/dos/console.h"
#include "common/dos/dosfs.h"
#include "common/base/runerror.h"
#include "extract/run.h"

namespace krokit::extract {

namespace {

constexpr std::string_view kCommentHeader = "                      Get comment screen";
constexpr std::string_view kCommentEnd = "% eoc";

}  // namespace

void EnsureCollection(std::string_view path) {
  if (FileExists(path)) return;
  TextWriter created;
  created.Create(path);
  created.Close();
}

void StoreGame(ExtractRun& run) {
  run.currentGame.Close();
  TextReader game;
  game.Open(kCurrentGameName);
  while (!game.AtEnd()) run.candidates.WriteLine(game.ReadLine());
  game.Close();
  run.gameOpen = false;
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
    if (IsPresent(name)) EraseFile(name);
}

}  // namespace krokit::extract
