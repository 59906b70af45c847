#pragma once
// The board merge: the state of one run, and the operations that cut PBN files
// into game texts and bring the games of one board in from the other files.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "common/textfile.h"
#include "index.h"
#include "lines.h"

namespace krokit::mergeboards {

// Insert mode copies a fetched game text as it is; append mode puts an empty line
// and [Event"#"] before it, since at the end no input Event line stands above it.
enum class FetchMode { kInsert, kAppend };

// The indexed way reads every file once to index it and copies each fetched text
// straight from its file; the plain way reads every other file from its start for
// every board, through "tmp2.tmp", as the merge was first written. Both leave the
// same files. The plain way is kept to check the other against.
enum class Method { kIndexed, kPlain };

// Another PBN file of the directory, as the indexed way knows it.
struct OtherFile {
  std::string name;
  LineFile file;
  TextIndex index;
};

// The last game text a fetch tried, which the plain way leaves in "tmp2.tmp".
struct TriedText {
  std::size_t file;  // in MergeState::others
  std::size_t text;
  bool inCommentary;  // at its start
  FetchMode mode;
};

struct MergeState {
  std::string firstArgument;
  std::string directory;  // where the temporary files and the other PBN files lie
  std::string resultName;     // "def.tmp": the merged text being built
  std::string gameTextName;   // "tmp.tmp": one game text of the input
  std::string fetchedName;    // "tmp2.tmp": one game text of another file

  TextReader input;  // the plain way
  LineFile source;   // the indexed way
  TextWriter result;
  TextWriter gameText;

  // The indexed way: the other files in listing order, listed at the first fetch
  // (the run adds no PBN file to the directory); "tmp2.tmp" created at the first
  // fetch that reads one, and written once with the text the plain way leaves.
  bool othersListed = false;
  std::vector<OtherFile> others;
  TextWriter fetched;
  std::optional<TriedText> lastTried;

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
// The current line and the in-commentary flag end as the plain way leaves them;
// "tmp2.tmp" exists once a file was read, but gets its text from WriteFetchedText.
void FetchBoard(MergeState& state, FetchMode mode, std::int16_t board);

// Writes into "tmp2.tmp" the last text the fetches tried, as the plain way leaves it.
void WriteFetchedText(MergeState& state);

// FetchBoard the plain way, "tmp2.tmp" made anew for every text tried.
void FetchBoardPlain(MergeState& state, FetchMode mode, std::int16_t board);

// The game text of `board` of the file `fileName`, left in "tmp2.tmp" (after the
// append-mode lines). False when the file does not hold the board; "tmp2.tmp" then
// holds the file's last text. The plain way: read the file's game texts from its start.
bool SeekBoard(MergeState& state, const std::string& fileName, std::int16_t board,
               FetchMode mode);

// Writes the game text [offset, end) of `file` into `target` as ReadGameText would,
// the in-commentary flag being `inCommentary` at its start; `clean` as TextFacts has
// it. True when a line was written. A given `currentLine` becomes the last line
// written or, when none is, the text's last line.
bool CopyTextRange(LineFile& file, std::uint64_t offset, std::uint64_t end, bool clean,
                   bool inCommentary, TextWriter& target, Text* currentLine = nullptr);

// The board test of the input's game texts.
void CheckBoard(MergeState& state, const Text& line);

// Appends "tmp.tmp" to the result, closing it first.
void CopyGameText(MergeState& state);

// The whole run on the input `firstArgument`.
void MergeBoards(const std::string& firstArgument, Method method = Method::kIndexed);

}  // namespace krokit::mergeboards
