/*
 * Reads the games of a PBN text with their ScoreTable columns and rows, and collects notes on what
 * had to be left out. The reader goes line by line: a line that starts with "[" gives tags, other
 * text gives a data row, and an empty line or a second Board tag closes the game. Each tag taken
 * sets the current section, and rows are kept only under a ScoreTable whose column list could be
 * read. Values and notes gather in the game at hand until EndGame files them, which lets a note
 * name its board and a "#" look back one game.
 */
#include "common/scoring/scoretable.h"

#include <algorithm>

#include "common/base/dostext.h"

namespace krokit {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string_view TrimmedBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A text from the file as a note shows it: at most 30 characters, control bytes
// as "?", so that a note stays one readable line.
std::string Shown(std::string_view text) {
  constexpr std::size_t kShown = 30;
  std::string shown(text.substr(0, kShown));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  if (text.size() > kShown) shown += "...";
  return shown;
}

// One column of a column list, or why it cannot be read.
bool ReadColumn(std::string_view item, ScoreColumn& column, std::string& why) {
  // ReadColumnList turns empty items away first, so front() is valid here. A lone "+" is empty
  // after this step and fails below for want of a name.
  if (item.front() == '+' || item.front() == '-') {
    column.order = item.front();
    item.remove_prefix(1);
  }
  std::size_t at = 0;
  while (at < item.size() && IsNameChar(item[at])) ++at;
  column.name = std::string(item.substr(0, at));
  if (column.name.empty()) {
    why = "\"" + Shown(item) + "\" has no column name";
    return false;
  }
  item.remove_prefix(at);
  if (item.empty()) return true;
  // A width of at most four digits: no column is wider than a line.
  constexpr std::size_t kWidthDigits = 4;
  std::size_t digits = 0;
  if (item.front() == '\\') {
    while (digits + 1 < item.size() && digits < kWidthDigits && item[digits + 1] >= '0' &&
           item[digits + 1] <= '9') {
      column.width = column.width * 10 + (item[digits + 1] - '0');
      ++digits;
    }
  }
  // In `Score\12R` two digits are counted, `\12` is dropped and the R left over is the alignment.
  // A fifth digit is left over too and, being neither L nor R, makes the column unreadable, as
  // does a backslash without digits.
  item.remove_prefix(digits == 0 ? 0 : digits + 1);
  if (digits > 0 && (item == "L" || item == "R")) column.alignment = item.front();
  if (digits > 0 && (item.empty() || column.alignment != 0)) return true;
  why = "the width of column " + column.name + " cannot be read";
  return false;
}

// The lines of the text up to its end or its Ctrl-Z, each without its line end.
class Lines {
 public:
  explicit Lines(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find(kCtrlZ))) {}
  bool Next(std::string_view& line) {
    if (at_ >= bytes_.size()) return false;
    // A last line without a line end gives npos, cut down here to the size. The position then
    // moves past the end, which the test above takes as finished.
    const std::size_t end = std::min(bytes_.find_first_of("\r\n", at_), bytes_.size());
    line = bytes_.substr(at_, end - at_);
    at_ = end + 1;
    // CR LF counts as one line end. Taken as two, it would add an empty line after each line, and
    // an empty line ends a game.
    if (end < bytes_.size() && bytes_[end] == '\r' && at_ < bytes_.size() && bytes_[at_] == '\n')
      ++at_;
    ++number_;
    return true;
  }
  std::size_t number() const { return number_; }  // of the line last read, from 1

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  std::size_t number_ = 0;
};

// Serves for one Read: nothing resets its state afterwards, and the result is moved out of it.
class ClubReader {
 public:
  ClubFile Read(std::string_view bytes);

 private:
  enum class Section { kNone, kTable, kOther };
  // The previous game's values, for a "#".
  struct Previous {
    std::string board, vulnerable, scoring, event, date, columnList;
  };

  void ReadLine(std::string_view line);
  void ReadTags(std::string_view line);
  // A tag at line[at] ("["): its name and value; false when it is no whole tag.
  bool ReadTag(std::string_view line, std::size_t& at, std::string& name, std::string& value);
  void TakeTag(const std::string& name, const std::string& value);
  void StartTable(const std::string& value);
  void ReadData(std::string_view line);
  void EndGame();
  void GameNote(const std::string& text) { gameNotes_.push_back(text); }

  ClubFile file_;
  // Points to a local of Read, so it is valid only while Read runs.
  Lines* lines_ = nullptr;
  bool inGame_ = false;
  // Tells a game whose Board value is no usable number from one without a Board tag; game_.board
  // is 0 for both.
  bool boardTag_ = false;
  ClubGame game_;
  Previous previous_;
  bool eventTaken_ = false;
  std::vector<std::string> gameNotes_;  // the game's, given its board when it ends
  // While this is kTable, game_.table holds a value; ReadData relies on it.
  Section section_ = Section::kNone;
  std::string columnList_;     // the game's ScoreTable value, "#" resolved
  std::size_t tableRows_ = 0;  // the data lines of the table at hand
  bool tableTooLong_ = false;
  std::size_t commentaryLine_ = 0;  // where a "{" still open was met; 0 when none is
  std::vector<std::string> fields_;
};

ClubFile ClubReader::Read(std::string_view bytes) {
  // A UTF-8 byte order mark, as Windows programs write one, is no part of the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    bytes.remove_prefix(kByteOrderMark.size());
  Lines lines(bytes);
  lines_ = &lines;
  std::string_view line;
  while (lines.Next(line)) ReadLine(line);
  // The last game need not have an empty line after it.
  EndGame();
  if (commentaryLine_ != 0)
    file_.notes.push_back("the commentary that opens on line " + std::to_string(commentaryLine_) +
                          " is never closed: what follows it is not read");
  return std::move(file_);
}

void ClubReader::ReadLine(std::string_view line) {
  // Inside commentary nothing else is looked at, so an empty line there ends no game. Text after
  // the "}" is read as a line of its own.
  if (commentaryLine_ != 0) {
    const std::size_t close = line.find('}');
    if (close == std::string_view::npos) return;
    commentaryLine_ = 0;
    line.remove_prefix(close + 1);
    if (TrimmedBlanks(line).empty()) return;  // the commentary's own line ends no game
  }
  // Tested before blanks are trimmed: an indented "%" is ordinary data.
  if (!line.empty() && line.front() == '%') return;  // an escape line belongs to no game
  const std::string_view text = TrimmedBlanks(line);
  if (text.empty()) {
    EndGame();
    return;
  }
  if (text.front() == '[') {
    ReadTags(text);
  } else {
    ReadData(text);
  }
}

void ClubReader::ReadTags(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size()) {
    if (IsBlank(line[at])) {
      ++at;
    } else if (line[at] == '[') {
      std::string name, value;
      // ReadTag fills in the name before it can fail, so a damaged ScoreTable is still recognised.
      // The rest of the line is given up, and the section change keeps the rows below out of a
      // table begun earlier.
      if (!ReadTag(line, at, name, value)) {
        if (name == "ScoreTable") {
          game_.tableTag = file_.anyTableTag = true;
          GameNote("its ScoreTable tag cannot be read");
        }
        section_ = Section::kOther;
        return;
      }
      TakeTag(name, value);
    } else if (line[at] == '{') {
      const std::size_t close = line.find('}', at + 1);
      if (close == std::string_view::npos) {
        commentaryLine_ = lines_->number();
        return;
      }
      at = close + 1;
    } else {
      return;  // ";" commentary, or text after the tags that belongs to none
    }
  }
}

// Moves `at` past the "]" only on success. Blanks may stand before the opening quote and after the
// closing one. The value is appended to, so the caller passes an empty string.
bool ClubReader::ReadTag(std::string_view line, std::size_t& at, std::string& name,
                         std::string& value) {
  std::size_t end = at + 1;
  while (end < line.size() && IsNameChar(line[end])) ++end;
  name = std::string(line.substr(at + 1, end - at - 1));
  while (end < line.size() && IsBlank(line[end])) ++end;
  if (name.empty() || end >= line.size() || line[end] != '"') return false;
  for (++end; end < line.size() && line[end] != '"'; ++end) {
    // A backslash goes only before a quote or another backslash. Any other stays, which preserves
    // the width in a column such as `Score\5R`.
    if (line[end] == '\\' && end + 1 < line.size() && (line[end + 1] == '"' || line[end + 1] == '\\'))
      ++end;
    value += line[end];
  }
  if (end >= line.size()) return false;
  for (++end; end < line.size() && IsBlank(line[end]);) ++end;
  if (end >= line.size() || line[end] != ']') return false;
  at = end + 1;
  return true;
}

void ClubReader::TakeTag(const std::string& name, const std::string& value) {
  if (name == "Board" && boardTag_) EndGame();  // a game without an empty line before it
  // Must follow the EndGame above, which clears it. That call also has to come before any value is
  // resolved, so that "#" finds the game just ended.
  inGame_ = true;
  // Any tag closes the table before it; StartTable alone opens the section again.
  section_ = Section::kOther;
  // "#": the same as in the previous game.
  auto resolved = [&value](const std::string& before) { return value == "#" ? before : value; };
  if (name == "Board") {
    boardTag_ = true;
    game_.boardText = resolved(previous_.board);
    const std::string_view number = TrimmedBlanks(game_.boardText);
    int board = 0;
    // Four digits at most keep the sum small. Once false, `digits` stays false: "07" gives 7,
    // while "12a" and "12345" give 0.
    bool digits = !number.empty() && number.size() <= 4;
    for (char c : number) {
      digits = digits && c >= '0' && c <= '9';
      if (digits) board = board * 10 + (c - '0');
    }
    game_.board = digits && board >= 1 && board <= kMaxBoard ? board : 0;
  } else if (name == "Vulnerable") {
    game_.vulnerable = resolved(previous_.vulnerable);
  } else if (name == "Scoring") {
    game_.scoring = resolved(previous_.scoring);
  } else if (name == "Event" && !eventTaken_) {
    file_.event = resolved(previous_.event);
    eventTaken_ = true;
    previous_.event = file_.event;
  } else if (name == "Date" && file_.date.empty()) {
    // An empty date leaves the place open for a later Date tag, whereas the first Event tag takes
    // its place even with an empty value.
    file_.date = resolved(previous_.date);
    previous_.date = file_.date;
  } else if (name == "ScoreTable") {
    StartTable(value);
  }
}

void ClubReader::StartTable(const std::string& value) {
  file_.anyTableTag = true;
  if (game_.tableTag) {
    GameNote("a second ScoreTable in its game is left out");
    return;
  }
  // Set before the list is read, so a game with an unreadable list is still filed, without a
  // table, and a further ScoreTable in it counts as the second.
  game_.tableTag = true;
  // Kept as text even if it proves unreadable: a "#" in the next game then meets the same list and
  // the same failure.
  columnList_ = value == "#" ? previous_.columnList : value;
  std::string why;
  std::optional<std::vector<ScoreColumn>> columns = ReadColumnList(columnList_, why);
  if (!columns) {
    GameNote("the column list of its ScoreTable cannot be read (" + why + ")");
    return;
  }
  game_.table = ScoreTable{std::move(*columns), {}};
  section_ = Section::kTable;
  tableRows_ = 0;
  tableTooLong_ = false;
}

void ClubReader::ReadData(std::string_view line) {
  fields_.clear();
  // Rows outside a table are split too, since a "{" in them can open commentary that runs over the
  // following lines. Fields before such a "{" still make a row.
  const RowEnd end = ReadRowFields(line, fields_);
  if (end == RowEnd::kOpenCommentary) commentaryLine_ = lines_->number();
  if (section_ != Section::kTable) return;
  // An open quote in the first field leaves no fields either, but that line is a row and gets its
  // number and note.
  if (fields_.empty() && end != RowEnd::kOpenQuote) return;  // commentary only
  ScoreTable& table = *game_.table;
  // Rows left out are counted as well, so the number in a note is the row's place among the
  // table's data lines.
  const std::string row = "row " + std::to_string(++tableRows_) + " of its ScoreTable";
  if (tableRows_ > kMaxTableRows) {
    if (!tableTooLong_)
      GameNote("its ScoreTable has more than " + std::to_string(kMaxTableRows) +
               " rows and is left out");
    tableTooLong_ = true;
    // Only the rows go now. The table itself must stay until EndGame, because further lines of
    // this section still refer to it above.
    table.rows.clear();
  } else if (end == RowEnd::kOpenQuote) {
    GameNote(row + " has a double quote left open and is left out");
  } else if (fields_.size() != table.columns.size()) {
    GameNote(row + " has " + std::to_string(fields_.size()) + " fields for " +
             std::to_string(table.columns.size()) + " columns and is left out");
  } else {
    table.rows.push_back(fields_);
  }
}

void ClubReader::EndGame() {
  section_ = Section::kNone;
  if (!inGame_) return;
  // The flag can still stand from an earlier game. That does no harm: StartTable lowers it before
  // filling a table, and resetting an absent one does nothing.
  if (tableTooLong_) game_.table.reset();
  std::string where;
  if (game_.board != 0) {
    where = "board " + std::to_string(game_.board) + ": ";
  } else if (boardTag_) {
    where = "board \"" + Shown(game_.boardText) + "\" (no board number 1 to " +
            std::to_string(kMaxBoard) + "): ";
    if (game_.tableTag) gameNotes_.push_back("its ScoreTable is left out");
  } else if (game_.tableTag) {
    where = "a game without a Board tag: ";
    gameNotes_.push_back("its ScoreTable is left out");
  }
  for (const std::string& text : gameNotes_) file_.notes.push_back(where + text);
  // A "#" looks back one game, whatever that game gave.
  previous_.board = game_.boardText;
  previous_.vulnerable = game_.vulnerable;
  previous_.scoring = game_.scoring;
  // A game without a ScoreTable stores an empty list here, so a "#" in the game after it fails as
  // empty. These copies must be made before game_ is moved away below.
  previous_.columnList = columnList_;
  columnList_.clear();
  // Tags with neither a Board nor a ScoreTable among them, such as a file's heading, make no game,
  // though their values still serve a following "#".
  if (boardTag_ || game_.tableTag) file_.games.push_back(std::move(game_));
  game_ = ClubGame();
  gameNotes_.clear();
  inGame_ = boardTag_ = false;
}

}  // namespace

// Gives all the columns or none: the first bad item ends the reading, with the reason in `why`.
std::optional<std::vector<ScoreColumn>> ReadColumnList(std::string_view list, std::string& why) {
  std::vector<ScoreColumn> columns;
  if (TrimmedBlanks(list).empty()) {
    why = "it is empty";
    return std::nullopt;
  }
  // The bound includes the size so that the empty item after a final ";" is met and accepted. For
  // "A;" the second pass starts at 2, the size, and stops; "A;;B" fails with column 2 empty.
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    const std::string_view item = TrimmedBlanks(list.substr(start, end - start));
    start = end + 1;
    if (item.empty()) {
      if (end == list.size() && !columns.empty()) break;  // one ";" at the end
      why = "column " + std::to_string(columns.size() + 1) + " is empty";
      return std::nullopt;
    }
    ScoreColumn column;
    if (!ReadColumn(item, column, why)) return std::nullopt;
    // Columns are looked up by name, and a second one of the same name could never be found.
    for (const ScoreColumn& other : columns)
      if (other.name == column.name) {
        why = "column " + column.name + " is listed twice";
        return std::nullopt;
      }
    columns.push_back(std::move(column));
  }
  return columns;
}

// Splits a row at blanks, quotes and commentary: `1 "Ann - Bo" - ; x` gives "1", "Ann - Bo" and an
// empty field. On an open quote or "{" the fields before it stay in `fields`.
RowEnd ReadRowFields(std::string_view line, std::vector<std::string>& fields) {
  fields.clear();
  std::size_t at = 0;
  while (at < line.size()) {
    const char c = line[at];
    if (IsBlank(c)) {
      ++at;
    } else if (c == ';') {
      break;
    } else if (c == '{') {
      const std::size_t close = line.find('}', at + 1);
      if (close == std::string_view::npos) return RowEnd::kOpenCommentary;
      at = close + 1;
    } else if (c == '"') {
      std::string field;
      for (++at; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size() && (line[at + 1] == '"' || line[at + 1] == '\\'))
          ++at;
        field += line[at];
      }
      if (at >= line.size()) return RowEnd::kOpenQuote;
      ++at;
      // A "-" stands for no value, quoted or not, yet still takes its place, so the field count
      // matches the columns.
      fields.push_back(field == "-" ? std::string() : std::move(field));
    } else {
      std::size_t end = at;
      // A word also ends at a quote, "{" or ";" without a blank between: `5"A"` is two fields.
      while (end < line.size() && !IsBlank(line[end]) && line[end] != '"' && line[end] != '{' &&
             line[end] != ';')
        ++end;
      const std::string_view field = line.substr(at, end - at);
      fields.push_back(field == "-" ? std::string() : std::string(field));
      at = end;
    }
  }
  return RowEnd::kWhole;
}

std::size_t ScoreTable::Column(std::string_view name) const {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].name == name) return i;
  // The number of columns means not found; compare with it before using the result as an index.
  return columns.size();
}

// Each call gets a fresh reader, so no "#" or open commentary carries over from one file to the
// next.
ClubFile ReadClubFile(std::string_view bytes) { return ClubReader().Read(bytes); }

}  // namespace krokit
