#include "clublisting/run.h"

#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "common/dos/program.h"
#include "common/scoring/duplicatescore.h"

namespace krokit::clublisting {

namespace {

// No score by the laws is larger: 7NT redoubled, vulnerable, down 13.
constexpr int kMaxScore = 7600;
// The matchpoint column is four characters wide.
constexpr double kMaxMatchpoints = 9999;

std::string_view TrimmedBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A whole number with an optional sign: a score as tables write it ("420",
// "-50", "+100"). An adjusted score ("A60", "40%") is none.
std::optional<int> ReadScore(std::string_view text) {
  text = TrimmedBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 5) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > kMaxScore) return std::nullopt;
  return negative ? -value : value;
}

// Matchpoints as tables write them: digits with an optional fraction ("12",
// "4.5", "3.75").
std::optional<double> ReadMatchpoints(std::string_view text) {
  text = TrimmedBlanks(text);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.size() + fraction.size() == 0 || whole.size() > 4 || fraction.size() > 6)
    return std::nullopt;
  double value = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  double scale = 1;
  for (char c : fraction) {
    if (c < '0' || c > '9') return std::nullopt;
    scale /= 10;
    value += (c - '0') * scale;
  }
  if (value > kMaxMatchpoints) return std::nullopt;
  return value;
}

bool BeginsWithImp(std::string_view scoring) {
  scoring = TrimmedBlanks(scoring);
  if (scoring.size() < 3) return false;
  for (std::size_t i = 0; i < 3; ++i)
    if (std::toupper(static_cast<unsigned char>(scoring[i])) != "IMP"[i]) return false;
  return true;
}

// One row of a table, its fields found by column name.
struct Row {
  const ScoreTable& table;
  const std::vector<std::string>& fields;
  std::string_view operator[](std::string_view column) const {
    const std::size_t at = table.Column(column);
    return at < fields.size() ? std::string_view(fields[at]) : std::string_view();
  }
};

// What the line shows beside the score and matchpoints: "4S    S 10  NS 1 - EW 2".
std::string Detail(const Row& row) {
  const std::string_view contract = TrimmedBlanks(row["Contract"]);
  const std::string_view declarer = TrimmedBlanks(row["Declarer"]);
  const std::string_view result = TrimmedBlanks(row["Result"]);
  std::string play;
  if (!contract.empty() && contract.size() <= 6 && declarer.size() <= 2 && result.size() <= 2) {
    play = std::string(contract);
    if (!declarer.empty() && !result.empty())
      play += std::string(6 - contract.size(), ' ') + std::string(declarer) +
              std::string(3 - result.size(), ' ') + std::string(result);
    if (!Listable(play)) play.clear();
  }
  const std::string_view north = TrimmedBlanks(row["PairId_NS"]);
  const std::string_view east = TrimmedBlanks(row["PairId_EW"]);
  std::string pairs;
  if (!north.empty() && !east.empty() && north.size() <= 8 && east.size() <= 8) {
    pairs = "NS " + std::string(north) + " - EW " + std::string(east);
    if (!Listable(pairs)) pairs.clear();
  }
  if (play.empty()) return pairs;
  return pairs.empty() ? play : play + "  " + pairs;
}

// The row's result, or none when it has no usable one (no score that can be
// read or computed: "-", an adjusted score).
std::optional<ListedResult> ResultOf(const Row& row, const ClubGame& game) {
  std::optional<int> score;
  const std::string_view north = TrimmedBlanks(row["Score_NS"]);
  const std::string_view east = TrimmedBlanks(row["Score_EW"]);
  if (!north.empty()) {
    score = ReadScore(north);
  } else if (!east.empty()) {
    score = ReadScore(east);
    if (score) score = -*score;
  } else {
    score = NorthSouthScore(row["Contract"], row["Declarer"], row["Result"], game.vulnerable);
  }
  if (!score) return std::nullopt;
  ListedResult result;
  result.score = *score;
  if (!row["MP_NS"].empty()) {
    const std::optional<double> matchpoints = ReadMatchpoints(row["MP_NS"]);
    result.clubMatchpoints = matchpoints.has_value();
    result.matchpoints = matchpoints.value_or(0);
  }
  result.detail = Detail(row);
  result.section = std::string(TrimmedBlanks(row["Section"]));
  return result;
}

// How many equal results a row stands for: its Multiplicity, 1 without one; none
// when it is no whole number from 1 to the bound of a table.
std::optional<std::size_t> Multiplicity(const Row& row) {
  const std::string_view text = TrimmedBlanks(row["Multiplicity"]);
  if (text.empty()) return 1;
  const std::optional<int> count = ReadScore(text);
  if (!count || *count < 1 || static_cast<std::size_t>(*count) > kMaxTableRows ||
      text.front() == '+')
    return std::nullopt;
  return static_cast<std::size_t>(*count);
}

// A table's column names and fields in one text, to know a table met again: a
// field holds no line end, so "\n" parts fields and "\r" rows.
std::string TableKey(const ScoreTable& table) {
  std::string key;
  for (const ScoreColumn& column : table.columns) key += column.name + "\n";
  for (const std::vector<std::string>& fields : table.rows) {
    key += '\r';
    for (const std::string& field : fields) key += field + "\n";
  }
  return key;
}

void TakeTable(ClubListingRun& run, const ClubGame& game, ListedBoard& board) {
  const ScoreTable& table = *game.table;
  board.tableRead = true;
  const std::size_t before = board.results.size();
  if (!table.Has("MP_NS") &&
      (table.Has("IMP_NS") || table.Has("IMP_EW") || BeginsWithImp(game.scoring)))
    board.inImps = true;
  for (const std::vector<std::string>& fields : table.rows) {
    const Row row{table, fields};
    if (run.sectionAsked && TrimmedBlanks(row["Section"]) != run.section) continue;
    const std::optional<ListedResult> result = ResultOf(row, game);
    const std::optional<std::size_t> count = Multiplicity(row);
    if (result && count && board.results.size() + *count <= kMaxTableRows) {
      board.results.insert(board.results.end(), *count, *result);
    } else {
      ++board.leftOut;
    }
  }
  if (board.results.size() > before) ++board.tables;
}

}  // namespace

bool Listable(std::string_view text) {
  for (char c : text)
    if (c < ' ' || c > '~') return false;
  for (std::string_view word : {"Board", "oard - ", "Top", "verage"})
    if (text.find(word) != std::string_view::npos) return false;
  return true;
}

void TakeResults(ClubListingRun& run) {
  std::map<int, ListedBoard> boards;
  std::set<std::pair<int, std::string>> taken;  // each board's tables read, by TableKey
  bool sectionColumn = false;
  for (const ClubGame& game : run.club.games) {
    if (game.board == 0) continue;  // noted by the reader
    ListedBoard& board = boards[game.board];
    board.board = game.board;
    board.tableTag = board.tableTag || game.tableTag;
    if (!game.table) continue;
    // A file that repeats a board's table in each of its games holds its results once.
    if (!taken.emplace(game.board, TableKey(*game.table)).second) continue;
    sectionColumn = sectionColumn || game.table->Has("Section");
    TakeTable(run, game, board);
  }
  if (run.sectionAsked && !sectionColumn)
    StopWithoutListing(run, "its ScoreTables have no Section column");
  for (auto& [number, board] : boards) {
    const std::string where = run.inputName + ": board " + std::to_string(number);
    if (!board.tableTag) Note(where + " has no ScoreTable and is left out");
    if (!board.tableRead) continue;  // a table that cannot be read is noted by the reader
    if (board.leftOut > 0)
      Note(where + ": " + std::to_string(board.leftOut) +
           (board.leftOut == 1 ? " row has" : " rows have") +
           " no usable result (\"-\", or an adjusted score) and " +
           (board.leftOut == 1 ? "is" : "are") + " left out");
    if (board.results.empty()) {
      Note(where +
           (run.sectionAsked && board.leftOut == 0 ? " has no result of section " + run.section
                                                   : std::string(" has no usable result")) +
           " and is left out");
      continue;
    }
    run.boards.push_back(std::move(board));
  }
  if (run.boards.empty())
    StopWithoutListing(run, run.sectionAsked ? "no board has a result of section " + run.section
                                             : "no board has a usable result");
}

}  // namespace krokit::clublisting
