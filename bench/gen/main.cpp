// krokit-gen: writes large valid inputs for the kit's programs, the same bytes
// for the same seed and size.
//
//   krokit-gen club DIR    club.pbn (boards x players, grouped by board, Score
//                          tags) and club.txt (the club's listing of the boards)
//   krokit-gen tables DIR  table01.pbn .. one file per table, boards 1..N in order,
//                          no Score tags (the inputs of a board merge)
//   krokit-gen games DIR   games.pbn, N games whose West is the robot
//
// Size: --boards N / --games N, or --mb X to stop at the first board (game) that
// brings the files written to X million bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "deal.h"
#include "game.h"
#include "listing.h"
#include "output.h"
#include "random.h"

namespace krokit::bench {
namespace {

// Board numbers are read as signed 16-bit numbers by the kit.
constexpr int kMaxBoard = 32767;

// One set of options for all modes; a mode ignores those it has no use for, as "games" does with
// players and tables. With megabytes at 0 the count ends the run; above 0 the size alone does.
struct Options {
  std::string mode;
  std::string dir;
  long count = 20;  // boards, or games
  double megabytes = 0;
  int players = 16;
  int results = 12;
  int tables = 8;
  bool average = false;
  bool scores = false;
  bool scoreTags = true;
  std::uint64_t seed = 1;
};

const char kUsage[] =
    "usage: krokit-gen club|tables|games DIR [--seed N] [--boards N | --games N | --mb X]\n"
    "         [--players P] [--results R] [--average] [--tables M] [--scores] [--no-score-tags]\n";

// The whole text must be the number: an empty text or a rest such as the "x" of "12x" is refused,
// and so is a value outside low to high, where both ends are allowed.
long NumberArgument(const std::string& option, const char* text, long low, long high) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || value < low || value > high) {
    throw std::invalid_argument(option + " wants a whole number from " + std::to_string(low) +
                                " to " + std::to_string(high));
  }
  return value;
}

Options ParseOptions(int argc, char** argv) {
  if (argc < 3) throw std::invalid_argument("a mode and a directory are needed");
  Options options;
  options.mode = argv[1];
  options.dir = argv[2];
  if (options.mode != "club" && options.mode != "tables" && options.mode != "games") {
    throw std::invalid_argument("unknown mode " + options.mode);
  }
  for (int i = 3; i < argc; ++i) {
    std::string option = argv[i];
    // Moves i on to the value, so the loop does not take it for an option. In "--seed --mb" the
    // "--mb" is therefore read as the seed and refused as no number.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) throw std::invalid_argument(option + " wants a value");
      return argv[++i];
    };
    if (option == "--seed") {
      options.seed = static_cast<std::uint64_t>(NumberArgument(option, value(), 0, 0x7FFFFFFFL));
    } else if (option == "--boards" || option == "--games") {
      options.count = NumberArgument(option, value(), 1, 100000000L);
    } else if (option == "--mb") {
      char* end = nullptr;
      const char* text = value();
      options.megabytes = std::strtod(text, &end);
      // Asking for "not above 0" instead of "0 or less" also refuses "nan", which compares false
      // with everything. An empty text converts to 0 and fails here as well.
      if (*end != '\0' || !(options.megabytes > 0)) throw std::invalid_argument("--mb wants a size above 0");
    } else if (option == "--players") {
      options.players = static_cast<int>(NumberArgument(option, value(), 1, 100));
    } else if (option == "--results") {
      options.results = static_cast<int>(NumberArgument(option, value(), 1, 99));
    } else if (option == "--tables") {
      options.tables = static_cast<int>(NumberArgument(option, value(), 1, 99));
    } else if (option == "--average") {
      options.average = true;
    } else if (option == "--scores") {
      options.scores = true;
    } else if (option == "--no-score-tags") {
      options.scoreTags = false;
    } else {
      throw std::invalid_argument("unknown option " + option);
    }
  }
  // Tested after the loop, because a later --mb makes the count irrelevant. "games" is exempt,
  // since its board numbers start over at the limit.
  if (options.mode != "games" && options.megabytes == 0 && options.count > kMaxBoard) {
    throw std::invalid_argument("--boards wants at most " + std::to_string(kMaxBoard));
  }
  return options;
}

// Whether the next board (or game) is still to be written.
bool WantMore(const Options& options, long written, std::uint64_t bytes) {
  if (options.megabytes > 0) return static_cast<double>(bytes) < options.megabytes * 1e6;
  return written < options.count;
}

// Under --mb the number of boards is not known beforehand, so each number is tested before its
// board is made: 32767 passes and 32768 throws. More players or tables put more bytes into each
// board, so fewer boards reach the size.
void CheckBoardNumber(int board) {
  if (board > kMaxBoard) {
    throw std::runtime_error("more than " + std::to_string(kMaxBoard) +
                             " boards needed: raise --players or --tables");
  }
}

// Of the eight rolls, 0 and 1 give the single line, 2 gives the block and 3 to 7 give none.
Commentary PickCommentary(Random& random) {
  int roll = random.Below(8);
  if (roll < 2) return Commentary::kOneLine;
  return roll == 2 ? Commentary::kBlock : Commentary::kNone;
}

// One table's game of a board.
GameRecord PlayBoard(const Deal& deal, const Contract& par, std::string south, Random& random) {
  GameRecord game;
  // Only the address is kept, so the game must be used while the caller's deal lives; the callers
  // finish with it in the same turn of their loop.
  game.deal = &deal;
  game.south = std::move(south);
  // The order matters: the tricks gather around the varied contract, not the par, and the score
  // needs both. Score tag and commentary keep their defaults for the caller to change.
  game.contract = VaryContract(par, random);
  game.tricks = PickTricks(game.contract, random);
  game.northSouthScore = NorthSouthScore(game.contract, game.tricks, deal.vulnerable);
  return game;
}

void WriteClub(const Options& options, Random& random) {
  Output pbn(options.dir + "/club.pbn");
  Output listing(options.dir + "/club.txt");
  // Stands for an optional file: empty without --scores, otherwise with the one element that
  // sco[0] reaches.
  std::vector<Output> sco;
  if (options.scores) sco.emplace_back(options.dir + "/scores.sco");
  WriteFileHeader(pbn);
  // The best of R results beats at most R - 1 others, so 12 results make a top of 11.
  WriteListingHeader(listing, options.results - 1, options.average);
  int board = 0;
  // The size is tested between boards, so the last board is written whole and may carry the total
  // past the limit. The bytes of scores.sco are not counted.
  while (WantMore(options, board, pbn.Bytes() + listing.Bytes())) {
    CheckBoardNumber(++board);
    Deal deal = MakeDeal(board, random);
    Contract par = PickContract(random);
    for (int player = 0; player < options.players; ++player) {
      GameRecord game = PlayBoard(deal, par, PlayerName(player), random);
      game.scoreTag = options.scoreTags;
      WriteGame(pbn, game);
      // One line per game in the order of club.pbn, the order in which addscore takes its values.
      if (options.scores) sco[0].Line(std::to_string(game.northSouthScore));
    }
    std::vector<int> clubScores;
    for (int i = 0; i < options.results; ++i) {
      // The listing's results are drawn anew from the same deal and par, apart from the players'
      // games above. Only the score is kept, so the name stays empty.
      clubScores.push_back(PlayBoard(deal, par, "", random).northSouthScore);
    }
    WriteListingBoard(listing, board, clubScores);
  }
  std::printf("club: %d boards x %d players, club.pbn %llu bytes, club.txt %llu bytes\n", board,
              options.players, static_cast<unsigned long long>(pbn.Bytes()),
              static_cast<unsigned long long>(listing.Bytes()));
  pbn.Close();
  listing.Close();
  for (Output& file : sco) file.Close();
}

void WriteTables(const Options& options, Random& random) {
  std::vector<Output> files;
  for (int table = 1; table <= options.tables; ++table) {
    char name[32];
    // Two digits are enough for the 99 tables allowed and keep the names in table order when
    // sorted as text.
    std::snprintf(name, sizeof name, "/table%02d.pbn", table);
    files.emplace_back(options.dir + name);
    WriteFileHeader(files.back());
  }
  std::vector<Output> sco;
  if (options.scores) sco.emplace_back(options.dir + "/scores.sco");
  // Added up afresh at each call, so it includes what has been written since the last one.
  auto total = [&files] {
    std::uint64_t bytes = 0;
    for (const Output& file : files) bytes += file.Bytes();
    return bytes;
  };
  int board = 0;
  while (WantMore(options, board, total())) {
    CheckBoardNumber(++board);
    Deal deal = MakeDeal(board, random);
    Contract par = PickContract(random);
    // Every table gets the board before the size is tested again, so all files end with the same
    // board.
    for (int table = 0; table < options.tables; ++table) {
      GameRecord game = PlayBoard(deal, par, PlayerName(table), random);
      // Set whatever the options say, so --no-score-tags changes nothing in this mode.
      game.scoreTag = false;
      game.commentary = PickCommentary(random);
      WriteGame(files[static_cast<std::size_t>(table)], game);
      // Only the first table's scores are stored, so scores.sco matches table01.pbn game for game.
      if (options.scores && table == 0) sco[0].Line(std::to_string(game.northSouthScore));
    }
  }
  std::printf("tables: %d files of %d boards, %llu bytes\n", options.tables, board,
              static_cast<unsigned long long>(total()));
  for (Output& file : files) file.Close();
  for (Output& file : sco) file.Close();
}

void WriteGames(const Options& options, Random& random) {
  Output pbn(options.dir + "/games.pbn");
  WriteFileHeader(pbn);
  long games = 0;
  while (WantMore(options, games, pbn.Bytes())) {
    ++games;
    // Board numbers start over after the limit: game 32767 is board 32767 and game 32768 is board
    // 1. That is why this mode needs no CheckBoardNumber.
    Deal deal = MakeDeal(static_cast<int>((games - 1) % kMaxBoard) + 1, random);
    Contract par = PickContract(random);
    // The counter is already raised, so the first game has name index 1, "Bobby", and game 26
    // comes round to "Ann". An index below 26 never gets a number.
    GameRecord game = PlayBoard(deal, par, PlayerName(static_cast<int>(games % 26)), random);
    game.commentary = PickCommentary(random);
    WriteGame(pbn, game);
  }
  std::printf("games: %ld games, games.pbn %llu bytes\n", games,
              static_cast<unsigned long long>(pbn.Bytes()));
  pbn.Close();
}

}  // namespace
}  // namespace krokit::bench

int main(int argc, char** argv) {
  using namespace krokit::bench;
  // Help is given only when --help is the sole argument.
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  Options options;
  try {
    options = ParseOptions(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "krokit-gen: %s\n%s", error.what(), kUsage);
    // Status 2 and the usage text mark a wrong command line; a failure while writing gives status
    // 1 and the message alone.
    return 2;
  }
  try {
    // One generator serves the whole run, so a draw added, dropped or moved anywhere changes what
    // follows it, even with the same seed.
    Random random(options.seed);
    if (options.mode == "club") WriteClub(options, random);
    if (options.mode == "tables") WriteTables(options, random);
    if (options.mode == "games") WriteGames(options, random);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "krokit-gen: %s\n", error.what());
    return 1;
  }
  return 0;
}
