#pragma once
// The board merge: the state of one run, and the operations that cut PBN files
// into game texts and bring the games of one board in from the other files.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/text.h"
#include "common/textfile.h"

namespace krokit::mergeboards {

// Insert mode copies a fetched game text as it is; append mode puts an empty line
// and [Event"#"] before it, since at the end no input Event line stands above it.
enum class FetchMode { kInsert, kAppend };

struct MergeState {
  std::string firstArgument;
  std::string directory;  // where the temporary files and the other PBN files lie
  std::string resultName;     // "def.tmp": the merged text being built
  std::string gameTextName;   // "tmp.tmp": one game text of the input
  std::string fetchedName;    // "tmp2.tmp": one game text of another file

  TextReader input;
  TextWriter result;
  TextWriter gameText;

  // The last line read, or after a fetch the last line copied into the result.
  Text currentLine;
  // Set by a line holding "{", cleared after a line holding "}"; it carries over
  // from one game text, and one file, to the next.
  bool inCommentary = false;
  bool eventLine = false;  // the line just read holds "Event"
  // Board last + 1 is the board whose input games are being copied.
  std::int16_t lastFetchedBoard = 0;
  bool boardContinues = false;
};

// Applied to every line of a game text that holds "Board".
using BoardTest = std::function<void(const Text& line)>;

// Any line holding "Event" begins a game: EventDate tags and commentary too.
inline bool IsEventLine(std::string_view line) { return Holds(line, "Event"); }

// 16-bit board counters wrap as the machine word does.
inline std::int16_t NextBoard(std::int16_t board) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(board) + 1u);
}

// Reads one game text of `source` (through the next line holding "Event", or to
// the end) into `target`, dropping commentary; leaves the last line read in the
// current line.
void ReadGameText(MergeState& state, TextReader& source, TextWriter& target,
                  const BoardTest& boardTest);

// The value between the first two double quotes, as IntOfText reads it.
std::int16_t BoardNumberOf(std::string_view line);

// Copies into the result the game text of `board` from every other PBN file of
// the argument directory, in listing order. A file without that board adds nothing.
void FetchBoard(MergeState& state, FetchMode mode, std::int16_t board);

// The game text of `board` of the file `fileName`, left in "tmp2.tmp" (after the
// append-mode lines). False when the file does not hold the board; "tmp2.tmp" then
// holds nothing of use. The plain way: read the file's game texts from its start.
bool SeekBoard(MergeState& state, const std::string& fileName, std::int16_t board,
               FetchMode mode);

// The board test of the input's game texts.
void CheckBoard(MergeState& state, const Text& line);

// Appends "tmp.tmp" to the result, closing it first.
void CopyGameText(MergeState& state);

// The whole run on the input `firstArgument`.
void MergeBoards(const std::string& firstArgument);

}  // namespace krokit::mergeboards
