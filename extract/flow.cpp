#include "common/dos/console.h"
#include "common/dos/dosfs.h"
#include "common/dos/folderlock.h"
#include "common/dos/program.h"
#include "common/base/dostext.h"
#include "common/base/numbers.h"
#include "common/base/runerror.h"
#include "extract/run.h"

namespace krokit::extract {

namespace {

struct Collection {
  std::string_view fileName;
  std::string_view menuLine;
};

// In the order they are prepared; the last one, Mail.pbn, takes every other key.
constexpr Collection kCollections[] = {
    {"Good.pbn", "\"G\" insert into Good.pbn"},
    {"Bad.pbn", "\"B\" insert into Bad.pbn"},
    {"Worse.pbn", "\"W\" insert into Worse.pbn"},
    {"Mail.pbn", "\"M\" insert into Mail.pbn"},
};

Text PathOf(const ExtractRun& run, std::string_view fileName) {
  Text path = run.collectionDirectory;
  Append(path, fileName);
  return path;
}

// The lines of a text of whole CR LF lines that contain "Event", as a count of
// the collection would find them.
int EventLinesIn(std::string_view text) {
  int events = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find(kLineEnd, at);
    if (end == std::string_view::npos) end = text.size();
    if (Holds(text.substr(at, end - at), "Event")) ++events;
    at = end + kLineEnd.size();
  }
  return events;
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

std::string_view CollectionOfKey(char key) {
  switch (key) {
    case 'g': return kCollections[0].fileName;
    case 'b': return kCollections[1].fileName;
    case 'w':
    case 'z': return kCollections[2].fileName;
    default: return kCollections[3].fileName;
  }
}

void StartUp(ExtractRun& run) {
  // The split empties tmp.tmp and tmp2.tmp: an input of either name would be lost.
  for (std::string_view temporary : {kCandidatesName, kCurrentGameName})
    if (SameFile(run.inputName, temporary))
      Fail(kAccessDenied, "create", temporary, {}, "it is the input itself");
  TextReader ini;
  ini.Open(kIniName);
  run.collectionDirectory = ini.ReadLine();
  Append(run.collectionDirectory, '\\');
  ini.Close();

  ClearScreen();
  run.inCommentary = false;
  {
    // No collection is touched unless every one there takes an append.
    FolderHold hold("extract", run.collectionDirectory);
    for (const Collection& collection : kCollections)
      CheckCollection(PathOf(run, collection.fileName));
    run.candidates.CreateTemporary(kCandidatesName);
    run.madeCandidates = true;
    for (const Collection& collection : kCollections) {
      run.collectionPath = PathOf(run, collection.fileName);
      EnsureCollection(run.collectionPath);
    }
  }
  run.input.Open(run.inputName);
}

void ChooseCollection(ExtractRun& run) {
  for (const Collection& collection : kCollections) WriteLine(collection.menuLine);
  run.key = ReadKey();
  WriteLine();
  run.collectionPath = PathOf(run, CollectionOfKey(run.key));
}

void CountFiledGames(ExtractRun& run) {
  FolderHold hold("extract", run.collectionDirectory);
  run.gameTally = CountEvents(run.collectionPath);
  run.filingNumber = run.gameTally;
  run.collectionEvents = run.gameTally;
  // Opened once more at each filing, by name: what stands there then gets the game.
  CheckCollection(run.collectionPath);
}

void SplitLine(ExtractRun& run, const Text& line) {
  if (Holds(line, "Event")) {
    if (run.gameOpen) StoreGame(run);
    ++run.gameTally;
    run.currentGame.CreateTemporary(kCurrentGameName);
    run.madeCurrentGame = true;
    run.gameOpen = true;
  }
  if (Holds(line, "{")) run.inCommentary = true;
  if (!run.inCommentary && run.gameOpen) run.currentGame.WriteLine(line);
  if (Holds(line, "}")) run.inCommentary = false;
  // Robot test: a West line that does not name the robot drops the game.
  if (run.gameOpen && Holds(line, "West") && !Holds(line, "KRO") && !Holds(line, "Kro")) {
    --run.gameTally;
    run.currentGame.Close();
    run.gameOpen = false;
  }
}

void SplitInput(ExtractRun& run) {
  run.gameTally = 0;
  run.input.Rewind();
  run.gameOpen = false;
  while (!run.input.AtEnd()) {
    run.line = run.input.ReadLine();
    SplitLine(run, run.line);
  }
  // The last game has no Event line after it to store it.
  if (run.gameOpen) StoreGame(run);
  run.candidates.Close();
  run.input.Close();
}

int FileChosenGame(ExtractRun& run) {
  FolderHold hold("extract", run.collectionDirectory);
  // Games another session filed since this one's last filing come first.
  const int events = CountEvents(run.collectionPath);
  if (events > run.collectionEvents) run.filingNumber += events - run.collectionEvents;
  TextWriter collection;
  collection.Append(run.collectionPath);
  collection.Write(run.comment);
  int filedEvents = EventLinesIn(run.comment);
  int tally = 0;
  Text boardTag = "[Board \"" + IntStr(run.filingNumber) + "\"]";
  while (!run.candidateReader.AtEnd()) {
    run.line = run.candidateReader.ReadLine();
    if (Holds(run.line, "Event")) ++tally;
    if (Holds(run.line, "Board ")) run.line = boardTag;
    if (run.chosenNumber == tally) {
      collection.WriteLine(run.line);
      if (Holds(run.line, "Event")) ++filedEvents;
    }
  }
  // Filed for good: whole, and kept however the session ends.
  collection.Close();
  run.collectionEvents = events + filedEvents;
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

int RunExtract(ExtractRun& run) {
  try {
    StartUp(run);
    ChooseCollection(run);
    CountFiledGames(run);
    SplitInput(run);
    WriteLine("there are " + IntStr(run.gameTally) + " boards in file " + run.inputName);
    WriteLine("please type those to add in " + run.collectionPath);
    WriteLine();
    return SelectGames(run);
  } catch (const Interrupted& stop) {
    EraseTemporaries(run);
    throw Interrupted(stop.signal(), "extract: ended by " + std::string(stop.name()) +
                                         "; the games filed so far stay filed.");
  } catch (...) {
    EraseTemporaries(run);
    throw;
  }
}

}  // namespace krokit::extract
