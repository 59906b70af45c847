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

// A game begins at a line holding an Event tag; where a file holds none, at a
// Board tag (hand records and some exports write no Event tags).
constexpr std::string_view kEventTag = "Event";
constexpr std::string_view kBoardTag = "Board";

// The tags of a collection that tell its games: Event tags, or Board tags where it
// holds no Event tag.
struct FiledTags {
  int events = 0;
  int boards = 0;
  int Games() const { return events > 0 ? events : boards; }
};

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
  // The tag whose lines begin a game: Event, or Board in a file without Event tags.
  std::string_view gameTag = kEventTag;
  // Games whose first line is commentary and so is not copied: a pick by number
  // does not see them begin.
  int hiddenGames = 0;
  // The input line that opened the commentary in force (counted from 1).
  long long openingLine = 0;
  // The collection as this session last left it: games that other sessions filed
  // since then raise the filing number past theirs.
  FiledTags collectionSeen;
  // The comment block typed for the game of this pass, its closing empty line
  // included; it is filed with the game, in one piece.
  std::string comment;

  TextReader input;
  TextWriter candidates;        // tmp.tmp while the split fills it
  TextReader candidateReader;   // tmp.tmp during a selection pass
  TextWriter currentGame;       // tmp2.tmp while a game is open
};

// --- run.cpp: the run from start-up to the first number typed

// The whole run on run.inputName; gives the exit status.
int RunExtract(ExtractRun& run);
// Reads extract.ini, creates tmp.tmp and every missing collection, opens the input.
void StartUp(ExtractRun& run);
// An existing collection must take an append (a regular file under its own name,
// not read-only): else the run-time error, code 5, before anything is touched.
void CheckCollection(std::string_view path);
// Afterwards a file named `path` exists; an existing one is left untouched, and
// one is made only where nothing at all stands under the name.
void EnsureCollection(std::string_view path);
// The tags that tell the games of the collection `path` as it stands.
FiledTags CountFiledTags(std::string_view path);
// The collection file a menu key picks, compared exactly as typed: g, b, w or z;
// every other key (upper case, Enter, a zero character) gives Mail.pbn.
std::string_view CollectionOfKey(char key);
void ChooseCollection(ExtractRun& run);
// Counts the games filed in the chosen collection and checks that it takes an append.
void CountFiledGames(ExtractRun& run);

// --- split.cpp: the input's robot games into tmp.tmp, one at a time through tmp2.tmp

void SplitInput(ExtractRun& run);
// The tag that begins the games of `file`, read from where it stands to its end.
std::string_view GameTagOf(TextReader& file);
// Steps of the split for one input line.
void SplitLine(ExtractRun& run, const Text& line);
// Appends the game in tmp2.tmp to tmp.tmp and clears gameOpen.
void StoreGame(ExtractRun& run);

// --- select.cpp: the numbers typed, the games filed, the comment screen, the end

// The selection passes; gives the exit status.
int SelectGames(ExtractRun& run);
// Files run.comment and the game `run.chosenNumber` of tmp.tmp into the
// collection, opened by name and counted under the lock of its folder, in one
// piece; every Board line is replaced by the tag of the filing number, raised
// first past what other sessions filed since this one's last filing. Gives the
// games counted in tmp.tmp.
int FileChosenGame(ExtractRun& run);
// Reads typed lines into run.comment as "% " comment lines up to a line of
// exactly "eoc" (or the end of stdin), closes the block with an empty line and
// gives `chosen` lowered by 100.
int CommentScreen(ExtractRun& run, int chosen);
// The end on the number 0: the closing empty line appended, the temporary files
// that exist erased. The run ends after it with status 0.
void FinishRun(ExtractRun& run);

}  // namespace krokit::extract
