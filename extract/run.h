#pragma once
// The state of one extract run and the procedures that work on it. A run picks
// games out of one PBN file and appends them, renumbered, to a collection in the
// directory named by the first line of "c:\extract.ini".

#include <string>
#include <string_view>

#include "common/base/text.h"
#include "common/dos/textfile.h"

namespace krokit::extract {

constexpr std::string_view kIniName = "c:\\extract.ini";
// The game being read from the input; created afresh at every game.
constexpr std::string_view kCurrentGameName = "tmp2.tmp";
// Every game that passed the robot test, in input order; the games picked from.
constexpr std::string_view kCandidatesName = "tmp.tmp";

// A pass that counts more than this many games in tmp.tmp ends the run.
constexpr int kMaxPassGames = 1000;
// Numbers above this open the comment screen and are lowered by it.
constexpr int kCommentOffset = 100;

struct ExtractRun {
  std::string inputName;     // the first argument, as typed (shown unchanged)
  Text collectionDirectory;  // first line of the ini + "\"
  Text collectionPath;       // collectionDirectory + the collection's file name
  char key = '\0';
  Text line;
  // Counters are held wider than 16 bits so that no count wraps to a negative number.
  int gameTally = 0;
  int filingNumber = 0;
  int chosenNumber = 0;
  bool inCommentary = false;
  bool gameOpen = false;
  // The lines containing "Event" in the collection as this session last left it:
  // what other sessions filed meanwhile raises the filing number past theirs.
  int collectionEvents = 0;
  // The comment block typed for the game of this pass, its closing empty line
  // included; it is filed with the game, in one piece.
  std::string comment;
  // The temporary files this run made, and so erases when it stops.
  bool madeCandidates = false;
  bool madeCurrentGame = false;

  TextReader input;
  TextWriter candidates;        // tmp.tmp while the split fills it
  TextReader candidateReader;   // tmp.tmp during a selection pass
  TextWriter currentGame;       // tmp2.tmp while a game is open
};

// --- store.cpp: the run's files and the comment screen

// An existing collection must take an append (a regular file under its own name,
// not read-only): else the run-time error, code 5, with nothing touched.
void CheckCollection(std::string_view path);
// Afterwards a file named `path` exists; an existing one is left untouched, and
// one is made only where nothing stands under the name.
void EnsureCollection(std::string_view path);
// Appends the game in tmp2.tmp to tmp.tmp and clears gameOpen.
void StoreGame(ExtractRun& run);
// Reads typed lines into run.comment as "% " comment lines up to a line of
// exactly "eoc" (or the end of stdin), closes the block with an empty line and
// gives `chosen` lowered by 100.
int CommentScreen(ExtractRun& run, int chosen);
// The lines containing "Event" in the collection now.
int CountEvents(std::string_view path);
// The end on the number 0: the closing empty line, the temporary files that exist
// erased. The run ends after it with status 0.
void FinishRun(ExtractRun& run);
// After a stop (a run-time error, an interrupt): the temporary files this run
// made are closed and erased. Never fails.
void EraseTemporaries(ExtractRun& run);

// --- flow.cpp: the run from start-up to its end

void StartUp(ExtractRun& run);
// The collection file a menu key picks, compared exactly as typed: g, b, w or z;
// every other key (upper case, Enter, a zero character) gives Mail.pbn.
std::string_view CollectionOfKey(char key);
void ChooseCollection(ExtractRun& run);
void CountFiledGames(ExtractRun& run);
void SplitInput(ExtractRun& run);
// Steps of the split for one input line.
void SplitLine(ExtractRun& run, const Text& line);
// Files the comment and the game `run.chosenNumber` of tmp.tmp into the
// collection, in one piece under the lock of its folder, every Board line
// replaced by the tag of the filing number (raised first past what other
// sessions filed meanwhile); gives the games counted in tmp.tmp.
int FileChosenGame(ExtractRun& run);
// The selection passes; gives the exit status.
int SelectGames(ExtractRun& run);
// The whole run on run.inputName; gives the exit status.
int RunExtract(ExtractRun& run);

}  // namespace krokit::extract
