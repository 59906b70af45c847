#pragma once
// The board merge: the state of one run, and the operations that cut PBN files
// into game texts and bring the games of one board in from the other files.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/base/text.h"
#include "common/dos/textfile.h"
#include "mergeboards/index.h"

namespace krokit::mergeboards {

// Insert mode copies a fetched game text as it is; append mode puts an empty line
// and [Event"#"] before it, since at the end no input Event line stands above it.
enum class FetchMode { kInsert, kAppend };

// Another PBN file of the directory: each is read once, as far as the fetches need.
struct OtherFile {
  std::string name;
  GameStart start = GameStart::kEvent;  // its own rule, as GameStartOf reads it
  TextReader file;
  TextIndex index;
  // A note said that its commentary runs into a game fetched from it.
  bool commentaryNoted = false;
};

// The last game text a fetch tried, which "tmp2.tmp" gets at the end.
struct TriedText {
  std::size_t file;  // in MergeBoardsRun::others
  std::size_t text;
  bool inCommentary;  // at its start
  FetchMode mode;
};

// The input as its own reading rule takes it, learnt on the way through it: where
// that rule would drop the games after a line, the input is not replaced.
struct InputReading {
  long long lines = 0;  // read so far
  // The flag as the input's own texts alone leave it (the other files' texts do
  // not count), and the line that last set it.
  bool inCommentary = false;
  long long openingLine = 0;
  bool openingCut = false;  // that line was longer than 255 characters
  // The line of the first "{" whose commentary runs on past the end of its game
  // text, into the games after it (0: none); a "}" cut off with the rest of a line
  // over 255 characters leaves one so.
  long long spanningLine = 0;
  bool spanningCut = false;
  // A Ctrl-Z ended the reading with more than line ends after it, and its line.
  bool endedEarly = false;
  long long ctrlZLine = 0;
};

struct MergeBoardsRun {
  std::string firstArgument;
  std::string directory;  // where the temporary files and the other PBN files lie
  std::string resultName;     // "def.tmp": the merged text being built
  std::string gameTextName;   // "tmp.tmp": one game text of the input
  std::string fetchedName;    // "tmp2.tmp": one game text of another file

  InputReading reading;
  // Where the input's games begin; every other file that holds games must begin
  // them alike. An input without games takes the other files' rule (by either it
  // is all header).
  GameStart inputStart = GameStart::kEvent;
  bool inputHoldsGames = false;  // an Event or a Board tag of its own

  TextReader input;
  TextWriter result;
  TextWriter gameText;

  // The other files in listing order, listed at the first fetch (the run adds no
  // PBN file to the directory); "tmp2.tmp" created at the first fetch that reads
  // one, and written once at the end with the last text a fetch tried.
  bool othersListed = false;
  std::vector<OtherFile> others;
  TextWriter fetched;
  std::optional<TriedText> lastTried;

  // The last line read, or after a fetch the last line copied into the result.
  Text currentLine;
  // The input's: set by a line holding "{", cleared after a line holding "}"; it
  // carries over from one game text to the next. Each other file's commentary is
  // its own, from its start, and ends with it.
  bool inCommentary = false;
  bool eventLine = false;  // the line just read holds "Event"
  // Board last + 1 is the board whose input games are being copied.
  Board lastFetchedBoard = 0;
  bool boardContinues = false;
};

// The board counter wraps as the machine word does, past any file's count of texts.
inline Board NextBoard(Board board) {
  return static_cast<Board>(static_cast<std::uint32_t>(board) + 1u);
}

// The names of the directory's "*.pbn" files in listing order, the input left out
// by file identity.
std::vector<std::string> OtherPbnFiles(const MergeBoardsRun& state);
// The other PBN files of the directory in listing order, each with its rule.
void ListOthers(MergeBoardsRun& state);

// Stops the run (StopRun) before anything is made when another file holds
// games that begin by the other rule than the input's: merged, one file's games
// would take the other's Event or Board lines. An input without games first takes
// the rule of the first other file with games.
void RefuseMixedStarts(MergeBoardsRun& state);

// The empty line, and in an Event-begun merge the line `[Event"#"]`, that stand
// before a text fetched at the end, where no input Event line stands above it.
void WriteAppendLines(const MergeBoardsRun& state, TextWriter& target);

// Copies into the result the game text of `board` from every other PBN file of
// the argument directory, in listing order. A file without that board adds nothing
// and leaves the current line as it was. Each file's commentary runs from its start
// through its texts only; a fetched text that begins inside one gets a note.
void FetchBoard(MergeBoardsRun& state, FetchMode mode, Board board);

// Writes into "tmp2.tmp" the last text the fetches tried.
void WriteFetchedText(MergeBoardsRun& state);

// Writes the game text [offset, end) of `file` into `target` with its commentary
// dropped, the in-commentary flag being `inCommentary` at its start; `clean` as
// GameText has it. True when a line was written. A given `currentLine` becomes the
// last line written or, when none is, the text's last line.
bool CopyGameText(TextReader& file, long long offset, long long end, bool clean,
                  bool inCommentary, TextWriter& target, Text* currentLine = nullptr);

// The board test of the input's game texts.
void CheckBoard(MergeBoardsRun& state, std::string_view line);

// The notes before a merge: an input without Event tags, no other PBN file in the
// folder, or an input whose first board holds games of the other files' players
// already (merged before).
void NoteBeforeMerge(const MergeBoardsRun& state);

// Takes in one input text of the merge, its first line being the next of
// `state.reading`; the input's reader stands after it and is left there.
void ReadInputText(MergeBoardsRun& state, const GameText& text);
// Takes in the input's end: the reader stands where the reading ended.
void ReadInputEnd(MergeBoardsRun& state);

// Stops the run (StopRun) with a message naming the input and `line`: there
// the reading rule would drop the rest of the input, for the reason `why`.
[[noreturn]] void FailDroppedGames(const MergeBoardsRun& state, long long line, std::string_view why);

// FailDroppedGames where the input as read would lose games: a "{" whose
// commentary runs past the end of its game text or that no later "}" closes, or a
// Ctrl-Z before the input's end.
void RefuseDroppedGames(const MergeBoardsRun& state);

// The whole run on the input `firstArgument`.
void MergeBoards(const std::string& firstArgument);

}  // namespace krokit::mergeboards
