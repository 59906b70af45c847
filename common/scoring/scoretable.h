#pragma once
// The results of every table of an evening as a club's scoring program exports
// them in its PBN file: under each board, a ScoreTable tag whose value lists the
// columns ("PairId_NS\2R;Contract\4L;...") and then one row per line up to the
// next tag or empty line, fields separated by blanks, a field with blanks in
// double quotes, "-" for no value.
//
// The reader takes the file's bytes whole (a club file is a few hundred KB), so a
// long row or column list is never cut. Whatever it cannot read it leaves out
// with a note, never a stop: a column list it cannot read, a row with too few or
// too many fields, a quote or commentary left open, a table of too many rows, a
// board number out of range.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krokit {

struct ScoreColumn {
  std::string name;    // "Score_NS"
  int width = 0;       // 0 when the list gives none
  char alignment = 0;  // 'L', 'R', or 0 when the list gives none
  char order = 0;      // '+' or '-' (the sort order), or 0
};

// The boards a listing can name, and the rows of one table: a board's matchpoints,
// at most 2 x (rows - 1), must fit the listing's four-character column.
constexpr int kMaxBoard = 999;
constexpr std::size_t kMaxTableRows = 5000;

// The columns of a ScoreTable tag's value, separated by ";" (one trailing ";"
// allowed): each a name of letters, digits and "_", with an optional "+" or "-"
// before it and an optional "\" width and "L" or "R" after it. Names appear
// once. No value when the list cannot be read; `why` then says what is wrong.
std::optional<std::vector<ScoreColumn>> ReadColumnList(std::string_view list, std::string& why);

enum class RowEnd {
  kWhole,           // the row's fields are all read
  kOpenQuote,       // a double quote not closed on the line
  kOpenCommentary,  // a "{" not closed on the line: the commentary goes on below
};

// The fields of one row into `fields`: separated by blanks, a field in double
// quotes taken whole (\" and \\ inside it stand for " and \), "-" an empty field.
// Commentary is no field: "{" to "}", and ";" to the end of the line.
RowEnd ReadRowFields(std::string_view line, std::vector<std::string>& fields);

struct ScoreTable {
  std::vector<ScoreColumn> columns;
  std::vector<std::vector<std::string>> rows;  // each with one field per column
  // The index of the column named `name`; columns.size() when there is none.
  std::size_t Column(std::string_view name) const;
  bool Has(std::string_view name) const { return Column(name) < columns.size(); }
};

// One game of the club's file, as far as a listing needs it.
struct ClubGame {
  int board = 0;           // 1..kMaxBoard; 0 when the game has no readable board number
  std::string boardText;   // the Board tag's value as it stands ("#" resolved)
  std::string vulnerable;  // the Vulnerable tag's value
  std::string scoring;     // the Scoring tag's value ("MP", "IMP", ...)
  bool tableTag = false;   // a ScoreTable tag was met, readable or not
  std::optional<ScoreTable> table;  // the table, when it could be read
};

struct ClubFile {
  std::string event;  // the first game's Event and Date
  std::string date;
  std::vector<ClubGame> games;  // the games with a Board or a ScoreTable tag
  bool anyTableTag = false;
  // What was left out and why, one line each, in the order met ("board 3: ...").
  std::vector<std::string> notes;
};

// Reads the whole file (after a UTF-8 byte order mark, if it begins with one):
// lines ending in LF, CR LF or CR, a Ctrl-Z ending the text, "%" escape lines
// passed over, games separated by empty lines (a second Board tag also begins a
// new game), a tag value "#" standing for the previous game's value of that tag
// (the column list of a ScoreTable too).
ClubFile ReadClubFile(std::string_view bytes);

}  // namespace krokit
