// results and impscore on every real PBN file, held against scores, matchpoints,
// IMPs, totals and exit statuses worked out here by a reading of their own: tags
// taken line by line, the laws of scoring written out again, every board's games
// compared with each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/unit/scratch.h"

namespace krokit {
namespace {

using testing::ReadFile;
using testing::ScratchDir;
using testing::WriteFile;

// One game as ReadGames builds it in two steps: tags, play and board while the bytes are scanned,
// score only after the last game is in. An empty score means it cannot be worked out. Work then
// counts it as 0 and expects both programs to exit with 1.
struct Game {
  std::map<std::string, std::string> tags;  // Event, Board, South, ... as read
  // Play has its own flag because its value is not stored in tags, so the map cannot show that a
  // play was seen.
  bool play = false;
  // Boards are compared as text, so "1" and "01" are different boards here.
  std::string board;  // its own, else the game's before it
  std::optional<int> score;  // North-South
};

// ReadGames passes over tags outside this list, so they never begin a game. Adding a name changes
// where games are split, since a repeated tag starts a new one.
const char* const kGameTags[] = {"Event", "Board", "South", "Vulnerable", "Declarer",
                                 "Contract", "Result", "Score", "Play"};

bool IsGameTag(const std::string& name) {
  return std::find(std::begin(kGameTags), std::end(kGameTags), name) != std::end(kGameTags);
}

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a plain char above 127 may be.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  // Only blanks are trimmed, not tabs or line ends. A text of blanks alone must return here, as it
  // has no first character to cut from.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The laws: the declarer's score.
int DeclarerScore(int level, char strain, int doubled, bool vulnerable, int tricks) {
  // The level counts tricks above six, and tricks is the declarer's whole take: 5D needs 11, so 9
  // tricks are two down.
  const int need = level + 6;
  if (tricks < need) {
    const int down = need - tricks;
    if (doubled == 0) return -down * (vulnerable ? 100 : 50);
    // These are the doubled penalties; the return below multiplies by 1 for a double and 2 for a
    // redouble. Not vulnerable, the steps are 100, 300, 500, then 300 more for each further trick,
    // so four down doubled is 500 + 300 = 800.
    int penalty = vulnerable ? 200 + 300 * (down - 1)
                             : (down == 1 ? 100 : down == 2 ? 300 : 500 + 300 * (down - 3));
    return -penalty * doubled;
  }
  const int each = strain == 'C' || strain == 'D' ? 20 : 30;
  // The first notrump trick is worth 40 and later ones 30. The factor is 1, 2 or 4 for doubled 0,
  // 1 or 2, so 3NTXX gives (40 + 60) * 4 = 400.
  const int points = ((strain == 'N' ? 40 : each) + each * (level - 1)) * (doubled == 2 ? 4 : doubled + 1);
  // The game bonus depends on the points after doubling, so 2S scores 60 + 50 but 2S doubled
  // reaches 120 and earns the 300 or 500.
  int score = points + (points >= 100 ? (vulnerable ? 500 : 300) : 50);
  // The slam bonus comes on top of the game bonus, which a slam has from its tricks alone: even 6C
  // makes 120 points.
  if (level == 6) score += vulnerable ? 750 : 500;
  if (level == 7) score += vulnerable ? 1500 : 1000;
  // Making a doubled contract adds 50, a redoubled one 100. 4SX made exactly, not vulnerable, is
  // 240 + 300 + 50 = 590.
  score += 50 * doubled;
  const int over = tricks - need;
  // Undoubled overtricks pay the plain trick value, 30 in notrump too. Doubled ones pay a flat 100
  // or 200 whatever the strain, and twice that when redoubled.
  score += doubled == 0 ? over * each : over * (vulnerable ? 200 : 100) * doubled;
  return score;
}

// Works out the North-South score from contract, declarer, result and vulnerability, or returns
// nothing as soon as one of them cannot be read. The game before may be null, as it is for the
// first game of a file.
std::optional<int> ByTheLaws(const Game& game, const Game* before) {
  auto tag = [&](const char* name) -> std::optional<std::string> {
    if (game.tags.count(name)) return game.tags.at(name);
    // A missing tag is taken from the game before only when both are of the same board, and only
    // one game back, since that game's tags are looked up as they stand.
    if (before && before->board == game.board && before->tags.count(name)) return before->tags.at(name);
    return std::nullopt;
  };
  const std::string contract = Upper(Trim(tag("Contract").value_or("")));
  if (contract == "PASS") return 0;
  // The length check comes first so that the strain can be read at index 1. A missing Contract
  // arrives here as an empty text and ends with no score.
  if (contract.size() < 2 || contract[0] < '1' || contract[0] > '7') return std::nullopt;
  std::size_t at = 1;
  const char strain = contract[at];
  if (std::string("CDHSN").find(strain) == std::string::npos) return std::nullopt;
  // Both "3N" and "3NT" are read as notrump: the second letter is skipped when it is there, so
  // that it is not taken for part of the doubling.
  at += contract.compare(at, 2, "NT") == 0 ? 2 : 1;
  const std::string rest = contract.substr(at);
  // What follows the strain must be nothing, X, * or XX. Other text gives -1 and so no score,
  // rather than being taken as undoubled.
  const int doubled = rest.empty() ? 0 : rest == "X" || rest == "*" ? 1 : rest == "XX" ? 2 : -1;
  if (doubled < 0) return std::nullopt;
  std::string declarer = Upper(Trim(tag("Declarer").value_or("")));
  // A leading ^ is dropped, so "^S" is read as South.
  if (!declarer.empty() && declarer[0] == '^') declarer.erase(0, 1);
  if (declarer.size() != 1 || std::string("NESW").find(declarer) == std::string::npos) return std::nullopt;
  const std::string result = Trim(tag("Result").value_or(""));
  // Digits only, two at most: this turns away "-1" and the empty result, and it keeps std::stoi
  // from throwing. A "14" passes here and is stopped by the limit of 13 below.
  if (result.empty() || result.size() > 2 || result.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int tricks = std::stoi(result);
  if (tricks > 13) return std::nullopt;
  // A missing tag becomes "?", which matches none of the spellings below, so unknown vulnerability
  // gives no score instead of counting as none.
  const std::string vul = Upper(Trim(tag("Vulnerable").value_or("?")));
  const bool northSouth = declarer == "N" || declarer == "S";
  bool vulnerable = false;
  if (vul == "ALL" || vul == "BOTH") vulnerable = true;
  else if (vul == "NS" || vul == "N-S") vulnerable = northSouth;
  else if (vul == "EW" || vul == "E-W") vulnerable = !northSouth;
  else if (vul != "NONE" && vul != "LOVE" && vul != "-") return std::nullopt;
  // DeclarerScore speaks for the declarer's side, so the sign turns for East and West: 3NTXX made
  // by East is 800 to them and -800 here.
  const int score = DeclarerScore(contract[0] - '0', strain, doubled, vulnerable, tricks);
  return northSouth ? score : -score;
}

// The games of a file: each tag `[Name "value"]`, a game begun by an Event tag or
// by a tag the game at hand holds already.
std::vector<Game> ReadGames(const std::string& bytes) {
  std::vector<Game> games;
  Game current;
  bool any = false;
  // Closes the game at hand and clears the way for the next. It does nothing when no tag has been
  // read, so an Event at the head of the file adds no empty game.
  auto finish = [&] {
    if (!any) return;
    // This pointer into the vector is used up before the push_back below, which may move the
    // elements.
    const Game* before = games.empty() ? nullptr : &games.back();
    current.board = current.tags.count("Board") ? current.tags["Board"] : before ? before->board : "";
    games.push_back(current);
    current = Game();
    any = false;
  };
  for (std::size_t at = bytes.find('['); at != std::string::npos; at = bytes.find('[', at + 1)) {
    std::size_t end = at + 1;
    while (end < bytes.size() && (std::isalnum(static_cast<unsigned char>(bytes[end])) || bytes[end] == '_')) ++end;
    const std::string name = bytes.substr(at + 1, end - at - 1);
    // A bracket not followed directly by a listed name, such as one opening a Deal or Auction tag,
    // is passed over.
    if (!IsGameTag(name)) continue;
    const std::size_t open = bytes.find('"', end);
    const std::size_t close = open == std::string::npos ? open : bytes.find('"', open + 1);
    // A tag cut off before its closing quote or bracket ends the reading. The game gathered so far
    // is still closed by the finish after the loop.
    if (close == std::string::npos || bytes.find(']', end) == std::string::npos) break;
    std::string value = bytes.substr(open + 1, close - open - 1);
    // Event begins a game once the one at hand holds something, Play once a play was seen, another
    // tag once it is held already. A Score that comes after the Play therefore stays with its own
    // game, provided that game has none yet.
    const bool begins = name == "Event" ? any : name == "Play" ? current.play : current.tags.count(name) > 0;
    if (begins) finish();
    // "#" stands for the value in the game before. This must follow finish, so that games.back()
    // is that game. Its own "#" was replaced in the same way, so a value carries through a run of
    // them.
    if (value == "#" && !games.empty() && games.back().tags.count(name)) value = games.back().tags[name];
    if (name == "Play") current.play = true;
    else current.tags[name] = value;
    any = true;
  }
  finish();
  // Scores wait for this second pass because a tag may come after the play. The vector no longer
  // grows, so pointers to the game before stay good.
  for (std::size_t k = 0; k < games.size(); ++k) {
    Game& game = games[k];
    const std::string contract = Upper(Trim(game.tags.count("Contract") ? game.tags["Contract"] : ""));
    const Game* before = k == 0 ? nullptr : &games[k - 1];
    // A passed-out game is 0 even when it has a Score tag, so this test comes first.
    if (contract == "PASS") {
      game.score = 0;
    } else if (game.tags.count("Score")) {
      const std::string value = game.tags["Score"];
      const std::string side = value.substr(0, 3);
      const std::string declarer = game.tags.count("Declarer") ? game.tags["Declarer"] : "";
      // std::stoi stops at the first character that is not part of the number, so "NS 400 EW -400"
      // gives 400.
      const int number = std::stoi(side == "NS " || side == "EW " ? value.substr(3) : value);
      // "EW 50" becomes -50. Without a side the score is the declarer's, and it keeps its sign
      // only when the declarer is exactly N or S.
      const bool east = side == "EW " || (side != "NS " && declarer != "N" && declarer != "S");
      game.score = east ? -number : number;
    } else {
      game.score = ByTheLaws(game, before);
    }
  }
  return games;
}

int Imps(int difference) {
  static const int bounds[] = {20, 50, 90, 130, 170, 220, 270, 320, 370, 430, 500, 600,
                               750, 900, 1100, 1300, 1500, 1750, 2000, 2250, 2500, 3000, 3500, 4000};
  int imps = 0;
  // Each bound reached adds one IMP. A difference of 470 passes the ten bounds from 20 to 430 and
  // gives 10, -470 gives -10, and less than 20 gives 0. The result never goes beyond 24.
  for (int bound : bounds) imps += std::abs(difference) >= bound;
  return difference < 0 ? -imps : imps;
}

// What both programs must come to on one file.
struct Expected {
  // South names in file order, cut to 15 characters. A name occurring twice holds two places, and
  // the totals below run by the same index.
  std::vector<std::string> roster;
  std::vector<int> scores;         // every game, in file order
  std::vector<double> matchpoints;  // results, against the listing below
  std::vector<double> impTotals, mpTotals;  // per roster player
  bool wrong = false;               // a score that cannot be known, a board off the roster
  std::string listing;
};

// Takes the games in runs of one board and fills every expected value in one walk, so scores and
// matchpoints stay in file order. The listing built on the way is also the one the test writes out
// for results to read.
Expected Work(const std::vector<Game>& games) {
  Expected e;
  // The roster: the South names before the first game of board 2, else before the
  // first game of another board than the first.
  std::size_t end = games.size();
  // An end still equal to games.size() means not found yet. Only the text "2" counts here, so a
  // file numbered 01, 02 is left to the second search. With a single board both fail and all its
  // games make the roster.
  for (std::size_t k = 0; k < games.size() && end == games.size(); ++k)
    if (games[k].tags.count("Board") && games[k].tags.at("Board") == "2") end = k;
  if (end == games.size())
    for (std::size_t k = 1; k < games.size() && end == games.size(); ++k)
      if (games[k].board != games[0].board) end = k;
  for (std::size_t k = 0; k < end; ++k)
    if (games[k].tags.count("South")) e.roster.push_back(games[k].tags.at("South").substr(0, 15));
  e.impTotals.assign(e.roster.size(), 0);
  e.mpTotals.assign(e.roster.size(), 0);
  e.listing = "Top   99\r\n";
  for (std::size_t first = 0; first < games.size();) {
    // Only neighbouring games form a board; the same number coming back later starts another
    // group. The run holds at least the first game, so the outer loop moves on.
    std::size_t last = first;
    while (last < games.size() && games[last].board == games[first].board) ++last;
    std::vector<int> scores, owners;
    // An unknown score is compared and listed as 0, while the loop below sets wrong for it.
    for (std::size_t k = first; k < last; ++k) scores.push_back(games[k].score.value_or(0));
    // The listing of the board: its scores, highest first, the k-th worth k.
    std::vector<int> listed = scores;
    std::sort(listed.rbegin(), listed.rend());
    const std::string& board = games[first].board;
    // A board text shorter than two characters gets a leading 0, so "7" is listed as "Board - 07"
    // and "10" stays as it is.
    e.listing += "Board - " + std::string(board.size() < 2 ? "0" : "") + board + "\r\n";
    for (std::size_t k = 0; k < listed.size(); ++k) {
      char line[32];
      std::snprintf(line, sizeof line, "%5d %4.1f\r\n", listed[k], static_cast<double>(k + 1));
      e.listing += line;
    }
    // When the Souths follow the roster exactly, place by place, each game belongs to the player
    // at its position. This also keeps two players of the same name apart.
    bool matches = last - first == e.roster.size();
    for (std::size_t k = first; matches && k < last; ++k)
      matches = games[k].tags.count("South") && games[k].tags.at("South").substr(0, 15) == e.roster[k - first];
    // Otherwise each game goes to the first place of that name not yet used on this board. A game
    // that finds none keeps owner -1: it adds to no total, but the others are still compared with
    // it.
    std::vector<bool> given(e.roster.size(), false);
    for (std::size_t k = first; k < last; ++k) {
      int owner = matches ? static_cast<int>(k - first) : -1;
      for (std::size_t r = 0; !matches && r < e.roster.size() && owner < 0; ++r)
        if (!given[r] && games[k].tags.count("South") && games[k].tags.at("South").substr(0, 15) == e.roster[r]) {
          given[r] = true;
          owner = static_cast<int>(r);
        }
      owners.push_back(owner);
      // The search stops at the first equal score, so ties share the smaller number: 420, 420, -50
      // get 1, 1 and 3.
      const double mp = static_cast<double>(std::find(listed.begin(), listed.end(), scores[k - first]) - listed.begin() + 1);
      e.scores.push_back(scores[k - first]);
      e.matchpoints.push_back(mp);
      if (owner >= 0) e.mpTotals[static_cast<std::size_t>(owner)] += mp;
      if (!games[k].score) e.wrong = true;
    }
    if (!matches && !e.roster.empty()) e.wrong = true;
    // A board played once is left out, as there is no other score to compare with and the average
    // would divide by zero.
    for (std::size_t a = 0; a < scores.size() && scores.size() > 1; ++a) {
      if (owners[a] < 0) continue;
      int sum = 0;
      for (std::size_t b = 0; b < scores.size(); ++b)
        if (b != a) sum += Imps(scores[a] - scores[b]);
      // A player's IMPs on a board are the average over the other games. With 420, 420 and -50 the
      // first has (0 + 10) / 2 = 5.
      e.impTotals[static_cast<std::size_t>(owners[a])] += static_cast<double>(sum) / static_cast<double>(scores.size() - 1);
    }
    first = last;
  }
  return e;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    // On a last line without an ending, the length wraps to a huge count and substr takes the rest
    // of the text. A final line end adds no empty line.
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 2;
  }
  return lines;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  // The added blank pushes out the last word; runs of blanks give no empty words.
  for (char c : text + " ") {
    if (c != ' ') word += c;
    else if (!word.empty()) words.push_back(word), word.clear();
  }
  return words;
}

// The game lines' numbers before the description, and the last standings block
// as names (trimmed) and totals, sorted.
struct Report {
  std::vector<std::vector<std::string>> games;
  std::vector<std::pair<std::string, double>> standings;
};

// Reads either program's report; the flag picks the layout of the standings rows. Game lines are
// known by " played by ", standings by sixteen leading blanks.
Report ReadReport(const std::string& text, bool results) {
  Report report;
  for (const std::string& line : Lines(text)) {
    const std::size_t played = line.rfind(" played by ");
    if (played != std::string::npos) {
      // The description starts at the last " (" before " played by ". Cutting there leaves the
      // numbers at the end, where the tests pick them up from the right.
      const std::vector<std::string> words = Words(line.substr(0, line.rfind(" (", played)));
      report.games.push_back(words);
      // Each game line or board heading empties the standings, so only the block after the last of
      // them survives.
      report.standings.clear();
    } else if (line.compare(0, 16, std::string(16, ' ')) == 0) {
      std::string row = line.substr(16);
      if (results) row = row.substr(0, row.rfind(" ("));
      // From the right: the total, and for impscore the board's IMPs before it.
      auto dropLast = [](std::string& words) {
        // Names may hold blanks, so fields are taken from the right. From "Ann Lee   -3   12.5"
        // the first call returns 12.5 and the second -3, leaving the name. The text must not end
        // in a blank, or the field comes back empty.
        const std::size_t blank = words.rfind(' ');
        const std::string last = blank == std::string::npos ? words : words.substr(blank + 1);
        words = blank == std::string::npos ? std::string() : words.substr(0, blank);
        while (!words.empty() && words.back() == ' ') words.pop_back();
        return last;
      };
      const double total = std::stod(dropLast(row));
      if (!results) dropLast(row);
      const std::string named = Trim(row);
      report.standings.push_back({named, total});
    } else if (line.compare(0, 6, "Board ") == 0) {
      report.standings.clear();
    }
  }
  // Sorted by name and then total, so the order of the players in the report is not checked.
  std::sort(report.standings.begin(), report.standings.end());
  return report;
}

void ExpectStandings(const Report& report, const std::vector<std::string>& roster,
                     const std::vector<double>& totals, const std::string& what) {
  std::vector<std::pair<std::string, double>> expected;
  for (std::size_t r = 0; r < roster.size(); ++r) expected.push_back({Trim(roster[r]), totals[r]});
  std::sort(expected.begin(), expected.end());
  // A failed ASSERT here leaves only this function; the calling test goes on. It guards the
  // indexing below.
  ASSERT_EQ(report.standings.size(), expected.size()) << what;
  for (std::size_t r = 0; r < expected.size(); ++r) {
    EXPECT_EQ(report.standings[r].first, expected[r].first) << what;
    // The margin is half of one decimal place and a little for floating point: 4.333 printed as
    // 4.3 is 0.033 off and passes.
    EXPECT_NEAR(report.standings[r].second, expected[r].second, 0.0501) << what << " " << expected[r].first;
  }
}

TEST(RealScoresTest, EveryRealFileThroughResultsAndImpscore) {
  const std::vector<std::string> names = testing::RealPbnNames();
  if (names.empty()) GTEST_SKIP() << testing::NoRealPbnFiles();
  // Counts boards with more than one game over all files, for the check at the end.
  int severalGames = 0;
  for (const std::string& name : names) {
    // A fresh directory for each file, so no report of an earlier one can be read by mistake.
    ScratchDir dir;
    const std::string bytes = ReadFile(testing::RealPbnFolder() + "/" + name);
    const std::vector<Game> games = ReadGames(bytes);
    const Expected e = Work(games);
    WriteFile("game.pbn", bytes);
    WriteFile("game.txt", e.listing);

    const int impStatus = testing::RunBuiltProgram("impscore", {"game.pbn"}, testing::kNullDevice,
                                                   "imp.out", "imp.err", dir.path());
    // The status is 1 when a score is unknown or a board does not fit the roster, yet the report
    // is still expected and compared in full.
    EXPECT_EQ(impStatus, e.wrong ? 1 : 0) << name << ": " << ReadFile("imp.err");
    const Report imp = ReadReport(ReadFile("game.imp"), false);
    ASSERT_EQ(imp.games.size(), e.scores.size()) << name;
    for (std::size_t k = 0; k < e.scores.size(); ++k)
      EXPECT_EQ(std::stoi(imp.games[k].back()), e.scores[k]) << name << " game " << k + 1;

    const int resultsStatus = testing::RunBuiltProgram("results", {}, testing::kNullDevice,
                                                       "res.out", "res.err", dir.path());
    EXPECT_EQ(resultsStatus, e.wrong ? 1 : 0) << name << ": " << ReadFile("res.err");
    const Report res = ReadReport(ReadFile("results.res"), true);
    ASSERT_EQ(res.games.size(), e.scores.size()) << name;
    for (std::size_t k = 0; k < e.scores.size(); ++k) {
      const std::vector<std::string>& line = res.games[k];
      // In a results line the score is next to last and the matchpoints last; in an impscore line
      // the score itself is last.
      EXPECT_EQ(std::stoi(line[line.size() - 2]), e.scores[k]) << name << " game " << k + 1;
      EXPECT_DOUBLE_EQ(std::stod(line.back()), e.matchpoints[k]) << name << " game " << k + 1;
    }
    // The players' totals, where there are players.
    if (e.roster.empty()) continue;
    ExpectStandings(imp, e.roster, e.impTotals, name + " (impscore)");
    ExpectStandings(res, e.roster, e.mpTotals, name + " (results)");
    std::map<std::string, int> perBoard;
    for (const Game& game : games) ++perBoard[game.board];
    for (const auto& [board, count] : perBoard) severalGames += count > 1;
  }
  // Without one board played more than once, no IMPs would have been compared and the test would
  // pass while proving little.
  EXPECT_GT(severalGames, 0);
}

}  // namespace
}  // namespace krokit

namespace krokit {
namespace {

// Small files in the shapes other programs write, each with its scores worked out
// by hand: per game its board and North-South score, the exit status of both
// programs, and where it matters the players' names.
struct ShapeCase {
  const char* name;
  std::string pbn;
  // A game without a score is given here as 0, and the status then tells it apart from a true 0.
  std::vector<std::pair<std::string, int>> games;
  int status;
  // Left empty, the standings are not checked at all. Only names are compared, not totals.
  std::vector<std::string> players;
};

// The scores can be followed by hand. In the teams case, 3NT by East with 10 tricks, not
// vulnerable, is 100 + 300 + 30 = 430, so -430 for North-South; 4S by South, vulnerable, with 10
// tricks is 120 + 500 = 620.
const ShapeCase kShapeCases[] = {
    {"tags share a line; X, * and XX; ^S; a trailing blank",
     "[Event \"E\"][Board \"1\"][South \"Ann\"][Vulnerable \"None \"][Declarer \"^S\"][Contract \"4SX\"][Result \"10\"]\n"
     "[Event \"#\"][Board \"1\"][South \"Bob\"][Vulnerable \"None\"][Declarer \"N\"][Contract \"5D*\"][Result \"9\"]\n"
     "[Event \"#\"][Board \"1\"][South \"Cy\"][Vulnerable \"None\"][Declarer \"E\"][Contract \"3NTXX\"][Result \"9\"]\n",
     {{"1", 590}, {"1", -300}, {"1", -800}}, 0, {}},
    {"score forms: bare, EW after the play, NS negative, both sides, an unknown side",
     "[Event \"E\"]\n[Board \"1\"]\n[South \"Ann\"]\n[Declarer \"E\"]\n[Contract \"2H\"]\n[Result \"8\"]\n"
     "[Score \"110\"]\n[Play \"S\"]\nSA S2 S3 S4\n*\n\n"
     "[Event \"#\"]\n[Board \"1\"]\n[South \"Bob\"]\n[Declarer \"N\"]\n[Contract \"3N\"]\n[Result \"8\"]\n"
     "[Play \"S\"]\nSA S2 S3 S4\n*\n[Score \"EW 50\"]\n\n"
     "[Event \"#\"]\n[Board \"1\"]\n[South \"Cy\"]\n[Declarer \"N\"]\n[Contract \"3N\"]\n[Result \"8\"]\n[Score \"NS -50\"]\n\n"
     "[Event \"#\"]\n[Board \"1\"]\n[South \"Dee\"]\n[Declarer \"N\"]\n[Contract \"3N\"]\n[Result \"9\"]\n[Score \"NS 400 EW -400\"]\n\n"
     "[Event \"#\"]\n[Board \"1\"]\n[South \"Eve\"]\n[Vulnerable \"None\"]\n[Declarer \"N\"]\n[Contract \"3N\"]\n[Result \"8\"]\n[Score \"XY 50\"]\n",
     {{"1", -110}, {"1", -50}, {"1", -50}, {"1", 400}, {"1", -50}}, 0, {}},
    {"a bare score of declarer ^S or s; a Score of \"\" or - is none",
     "[Event \"E\"]\n[Board \"1\"]\n[South \"Ann\"]\n[Declarer \"^S\"]\n[Contract \"4S\"]\n[Result \"10\"]\n[Score \"420\"]\n"
     "[Event \"E\"]\n[Board \"1\"]\n[South \"Bob\"]\n[Declarer \"s\"]\n[Contract \"4S\"]\n[Result \"11\"]\n[Score \"450\"]\n"
     "[Event \"E\"]\n[Board \"1\"]\n[South \"Cy\"]\n[Vulnerable \"NS\"]\n[Declarer \"N\"]\n[Contract \"4S\"]\n[Result \"10\"]\n[Score \"\"]\n"
     "[Event \"E\"]\n[Board \"1\"]\n[South \"Dee\"]\n[Vulnerable \"NS\"]\n[Declarer \"N\"]\n[Contract \"4S\"]\n[Result \"9\"]\n[Score \"-\"]\n",
     {{"1", 420}, {"1", 450}, {"1", 620}, {"1", -100}}, 0, {}},
    {"results out of range or empty cannot score; pass scores 0",
     "[Event \"E\"]\n[Board \"1\"]\n[South \"Ann\"]\n[Vulnerable \"None\"]\n[Declarer \"N\"]\n[Contract \"3NT\"]\n[Result \"14\"]\n"
     "[Event \"#\"]\n[Board \"1\"]\n[South \"Bob\"]\n[Vulnerable \"None\"]\n[Declarer \"N\"]\n[Contract \"3NT\"]\n[Result \"-1\"]\n"
     "[Event \"#\"]\n[Board \"1\"]\n[South \"Cy\"]\n[Vulnerable \"None\"]\n[Declarer \"N\"]\n[Contract \"3NT\"]\n[Result \"\"]\n"
     "[Event \"#\"]\n[Board \"1\"]\n[South \"Dee\"]\n[Vulnerable \"None\"]\n[Declarer \"N\"]\n[Contract \"pass\"]\n[Result \"5\"]\n",
     {{"1", 0}, {"1", 0}, {"1", 0}, {"1", 0}}, 1, {}},
    {"escaped quotes and backslashes; CR and mixed line ends",
     "[Event \"Ev \\\"x\\\" \\\\\"]\r[Board \"1\"]\r[South \"Ann \\\"A\\\"\"]\r[Declarer \"S\"]\r[Contract \"4S\"]\r"
     "[Result \"10\"]\r[Score \"NS 420\"]\r[Play \"W\"]\rD3 DA D2 D4\r*\r\r"
     "[Event \"#\"]\r\n[Board \"1\"]\n[South \"Bob\\\\\"]\r\n[Declarer \"N\"]\r[Contract \"4S\"]\n[Result \"9\"]\r\n"
     "[Score \"NS -50\"]\n[Play \"E\"]\rHK\r\n*\n\n"
     "[Event \"#\"][Board \"2\"][South \"Ann \\\"A\\\"\"][Declarer \"S\"][Contract \"4S\"][Result \"10\"][Score \"NS 420\"]\n"
     "[Event \"#\"][Board \"2\"][South \"Bob\\\\\"][Declarer \"S\"][Contract \"4S\"][Result \"11\"][Score \"NS 450\"]\n",
     {{"1", 420}, {"1", -50}, {"2", 420}, {"2", 450}}, 0, {"Ann \"A\"", "Bob\\"}},
    {"a hand record: deals, no results",
     "% PBN 2.1\n[Event \"Deals\"]\n[Site \"#\"]\n[Date \"#\"]\n[Board \"1\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n"
     "[Deal \"N:AKQJ.T98.765.432 - - -\"]\n\n[Event \"#\"]\n[Board \"2\"]\n[Dealer \"E\"]\n[Vulnerable \"NS\"]\n"
     "[Deal \"E:AKQJ.T98.765.432 - - -\"]\n\n",
     {{"1", 0}, {"2", 0}}, 1, {}},
    {"boards 01 and 02, an auction ending AP right before the play, a play of - or *",
     "[Board \"01\"]\n[South \"Ann\"]\n[Declarer \"S\"]\n[Contract \"4S\"]\n[Result \"10\"]\n[Vulnerable \"None\"]\n"
     "[Auction \"S\"]\n1S Pass 4S AP\n[Play \"W\"]\n-\n\n"
     "[Board \"01\"]\n[South \"Bob\"]\n[Declarer \"S\"]\n[Contract \"4S\"]\n[Result \"9\"]\n[Vulnerable \"None\"]\n"
     "[Auction \"S\"]\n1S Pass 4S AP\n[Play \"W\"]\n*\n\n"
     "[Board \"02\"]\n[South \"Ann\"]\n[Score \"NS 100\"]\n\n[Board \"02\"]\n[South \"Bob\"]\n[Score \"NS 100\"]\n",
     {{"01", 420}, {"01", -50}, {"02", 100}, {"02", 100}}, 0, {"Ann", "Bob"}},
    {"a file heading of Event, Site and Date before the first game",
     "[Event \"Club\"]\n[Site \"#\"]\n[Date \"2026.01.01\"]\n\n"
     "[Event \"#\"]\n[Board \"1\"]\n[South \"Ann\"]\n[Score \"NS 100\"]\n[Event \"#\"]\n[Board \"1\"]\n[South \"Bob\"]\n[Score \"NS 200\"]\n"
     "[Event \"#\"]\n[Board \"2\"]\n[South \"Ann\"]\n[Score \"NS 100\"]\n[Event \"#\"]\n[Board \"2\"]\n[South \"Bob\"]\n[Score \"NS 200\"]\n",
     {{"1", 100}, {"1", 200}, {"2", 100}, {"2", 200}}, 0, {"Ann", "Bob"}},
    {"a board with a game fewer than players, one with a game more",
     "[Board \"1\"][South \"Ann\"][Score \"NS 100\"]\n[Board \"1\"][South \"Bob\"][Score \"NS 200\"]\n"
     "[Board \"1\"][South \"Cy\"][Score \"NS 300\"]\n[Board \"2\"][South \"Ann\"][Score \"NS 100\"]\n"
     "[Board \"2\"][South \"Cy\"][Score \"NS 50\"]\n[Board \"3\"][South \"Ann\"][Score \"NS 10\"]\n"
     "[Board \"3\"][South \"Bob\"][Score \"NS 20\"]\n[Board \"3\"][South \"Cy\"][Score \"NS 30\"]\n"
     "[Board \"3\"][South \"Dee\"][Score \"NS 40\"]\n",
     {{"1", 100}, {"1", 200}, {"1", 300}, {"2", 100}, {"2", 50}, {"3", 10}, {"3", 20}, {"3", 30}, {"3", 40}},
     1, {"Ann", "Bob", "Cy"}},
    {"boards out of order: 3, 1, 2",
     "[Board \"3\"][South \"Ann\"][Score \"NS 100\"]\n[Board \"3\"][South \"Bob\"][Score \"NS 200\"]\n"
     "[Board \"1\"][South \"Ann\"][Score \"NS 300\"]\n[Board \"1\"][South \"Bob\"][Score \"NS 400\"]\n"
     "[Board \"2\"][South \"Ann\"][Score \"NS 0\"]\n[Board \"2\"][South \"Bob\"][Score \"NS 10\"]\n",
     {{"3", 100}, {"3", 200}, {"1", 300}, {"1", 400}, {"2", 0}, {"2", 10}}, 0, {"Ann", "Bob"}},
    {"teams: rooms, another South in each",
     "[Event \"T\"]\n[Board \"1\"]\n[Room \"Open\"]\n[South \"Ann\"]\n[Vulnerable \"All\"]\n[Declarer \"S\"]\n[Contract \"4S\"]\n[Result \"10\"]\n"
     "[Event \"T\"]\n[Board \"1\"]\n[Room \"Closed\"]\n[South \"Bob\"]\n[Vulnerable \"All\"]\n[Declarer \"S\"]\n[Contract \"4S\"]\n[Result \"9\"]\n"
     "[Event \"T\"]\n[Board \"2\"]\n[Room \"Open\"]\n[South \"Ann\"]\n[Vulnerable \"None\"]\n[Declarer \"W\"]\n[Contract \"3NT\"]\n[Result \"9\"]\n"
     "[Event \"T\"]\n[Board \"2\"]\n[Room \"Closed\"]\n[South \"Bob\"]\n[Vulnerable \"None\"]\n[Declarer \"E\"]\n[Contract \"3NT\"]\n[Result \"10\"]\n",
     {{"1", 620}, {"1", -100}, {"2", -400}, {"2", -430}}, 0, {"Ann", "Bob"}},
};

// A report's number, or a value no score takes when the field is none.
int Number(const std::string& field) {
  try {
    // std::stoi throws on text without a number or out of range. Catching it turns a bad field
    // into a plain mismatch, so the remaining games and shapes are still checked.
    return std::stoi(field);
  } catch (const std::exception&) {
    return -99999;
  }
}

// The names come out sorted because ReadReport sorts its standings, so they must be held against a
// sorted list.
std::vector<std::string> Named(const Report& report) {
  std::vector<std::string> names;
  for (const auto& [name, total] : report.standings) names.push_back(name);
  return names;
}

// The expected values come from the table, not from ReadGames or Work, so a misreading in those
// cannot hide one in the programs.
TEST(RealScoresTest, SmallFilesInOtherShapes) {
  for (const ShapeCase& shape : kShapeCases) {
    ScratchDir dir;
    // The listing: each board's scores, highest first, the k-th worth k.
    std::string listing = "Top   99\r\n";
    // One entry for each game in file order, filled board by board, so the index matches
    // shape.games below.
    std::vector<double> matchpoints;
    for (std::size_t first = 0; first < shape.games.size();) {
      std::size_t last = first;
      std::vector<int> listed;
      while (last < shape.games.size() && shape.games[last].first == shape.games[first].first)
        listed.push_back(shape.games[last++].second);
      std::sort(listed.rbegin(), listed.rend());
      const std::string& board = shape.games[first].first;
      listing += "Board - " + std::string(board.size() < 2 ? "0" : "") + board + "\r\n";
      for (std::size_t k = 0; k < listed.size(); ++k) {
        char line[32];
        std::snprintf(line, sizeof line, "%5d %4.1f\r\n", listed[k], static_cast<double>(k + 1));
        listing += line;
      }
      // As in Work, equal scores take the first place found: two games at 100 on board 02 both get
      // 1.
      for (std::size_t k = first; k < last; ++k)
        matchpoints.push_back(static_cast<double>(
            std::find(listed.begin(), listed.end(), shape.games[k].second) - listed.begin() + 1));
      first = last;
    }
    WriteFile("game.pbn", shape.pbn);
    WriteFile("game.txt", listing);
    // A copy, since the table is const and the names must be sorted to match Named.
    std::vector<std::string> players(shape.players);
    std::sort(players.begin(), players.end());

    EXPECT_EQ(testing::RunBuiltProgram("impscore", {"game.pbn"}, testing::kNullDevice, "imp.out",
                                       "imp.err", dir.path()),
              shape.status)
        << shape.name << ": " << ReadFile("imp.err");
    const Report imp = ReadReport(ReadFile("game.imp"), false);
    // A wrong number of games ends the whole test, later shapes included, because the loop below
    // indexes both lists together.
    ASSERT_EQ(imp.games.size(), shape.games.size()) << shape.name;
    for (std::size_t k = 0; k < shape.games.size(); ++k)
      EXPECT_EQ(Number(imp.games[k].back()), shape.games[k].second) << shape.name << " game " << k + 1;
    if (!players.empty()) {
      EXPECT_EQ(Named(imp), players) << shape.name;
    }

    EXPECT_EQ(testing::RunBuiltProgram("results", {}, testing::kNullDevice, "res.out", "res.err", dir.path()),
              shape.status)
        << shape.name << ": " << ReadFile("res.err");
    const Report res = ReadReport(ReadFile("results.res"), true);
    ASSERT_EQ(res.games.size(), shape.games.size()) << shape.name;
    for (std::size_t k = 0; k < shape.games.size(); ++k) {
      const std::vector<std::string>& line = res.games[k];
      EXPECT_EQ(Number(line[line.size() - 2]), shape.games[k].second) << shape.name << " game " << k + 1;
      EXPECT_DOUBLE_EQ(std::stod(line.back()), matchpoints[k]) << shape.name << " game " << k + 1;
    }
    if (!players.empty()) {
      EXPECT_EQ(Named(res), players) << shape.name;
    }
  }
}

}  // namespace
}  // namespace krokit
