/*
 * Does the file work around the split and the selection: checking, creating and counting
 * collections, gathering a typed comment, and moving a finished game from tmp2.tmp to tmp.tmp.
 * CheckCollection lets a missing collection pass, and EnsureCollection creates it. FinishRun adds
 * the closing line to the collection before it erases the temporary files, while EraseTemporaries
 * leaves the collection alone.
 */
#include "common/dos/console.h"
#include "common/dos/dosfs.h"
#include "common/dos/folderlock.h"
#include "common/base/dostext.h"
#include "common/base/runerror.h"
#include "extract/run.h"

namespace krokit::extract {

namespace {

constexpr std::string_view kCommentHeader = "                      Get comment screen";
constexpr std::string_view kCommentEnd = "% eoc";

void CloseQuietly(TextWriter& writer) {
  try {
    writer.Close();
  } catch (const RunError&) {
  }
}

}  // namespace

// The step prepares the collection, so its failures read as its create's.
void CheckCollection(std::string_view path) {
  if (IsPresent(path)) OpenFile(path, Access::kAppend, "create");
}

void EnsureCollection(std::string_view path) {
  if (IsPresent(path)) return;
  TextWriter created;
  created.CreateNew(path);
  created.Close();
}

void StoreGame(ExtractRun& run) {
  // Closed before it is reopened for reading, so that the whole game is in the file.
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
    // The prefix goes on before the test: a typed "eoc" matches as "% eoc", while " eoc" stays
    // comment text.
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

int CountEvents(std::string_view path) {
  TextReader filed;
  filed.Open(path);
  int events = 0;
  while (!filed.AtEnd())
    if (Holds(filed.ReadLine(), "Event")) ++events;
  filed.Close();
  return events;
}

void FinishRun(ExtractRun& run) {
  {
    FolderHold hold("extract", run.collectionDirectory);
    TextWriter collection;
    collection.Append(run.collectionPath);
    collection.WriteLine();
    collection.Close();
  }
  // The selection pass still has tmp.tmp open; it is closed before the erase below.
  run.candidateReader.Close();
  // tmp2.tmp is only made by a game; an input without one leaves none to erase.
  for (std::string_view name : {kCandidatesName, kCurrentGameName})
    if (IsPresent(name)) EraseFile(name);
}

void EraseTemporaries(ExtractRun& run) {
  CloseQuietly(run.candidates);
  CloseQuietly(run.currentGame);
  run.candidateReader.Close();
  run.input.Close();
  const std::pair<std::string_view, bool> made[] = {{kCandidatesName, run.madeCandidates},
                                                    {kCurrentGameName, run.madeCurrentGame}};
  for (const auto& [name, byThisRun] : made) {
    // Each file has its own try, so a run-time error on tmp.tmp still lets tmp2.tmp be erased.
    try {
      if (byThisRun && IsPresent(name)) EraseFile(name);
    } catch (const RunError&) {
    }
  }
}

}  // namespace krokit::extract
