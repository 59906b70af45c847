/*
 * Checks how PBN text becomes the fields the scoring programs use, and how one board's games are
 * matched with a list of players. The text goes through a scratch file, TagScanner and GameReader
 * into a PbnGame, then through TakeGame into GameTags, from which one string per game is built and
 * compared. TakeGame also gets the game before, since a missing or "#" value can come from there.
 * The player test needs no file and hands PlayersOfBoard games built in memory.
 */
#include "common/scoring/pbngame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/scoring/boardplayers.h"
#include "common/scoring/gamescore.h"
#include "tests/unit/scratch.h"

namespace krokit {
namespace {

using testing::ScratchDir;
using testing::WriteFile;

// Each game of `bytes` as "board south contract score lead", its score text as the
// scoring programs take it.
std::vector<std::string> Games(const std::string& bytes) {
  // Writes into the current directory, so the caller must hold a ScratchDir.
  WriteFile("g.pbn", bytes);
  TagScanner scanner;
  scanner.Open("g.pbn");
  GameReader reader(scanner);
  std::vector<std::string> games;
  // One GameTags serves all the games of the file, so a value wrongly left standing would show in
  // the next game's string.
  GameTags tags;
  PbnGame game, before;
  bool first = true;
  while (reader.Next(game)) {
    TakeGame(tags, game, first ? nullptr : &before);
    // South comes from the game as read, the rest from the tags TakeGame filled in. "13 - - -420
    // --" reads: board 13, no South, no contract, -420, no lead.
    games.push_back(std::string(tags.boardText) + " " + game.south.value_or("-") + " " +
                    (tags.contractText.empty() ? std::string("-") : std::string(tags.contractText)) +
                    " " + std::string(tags.scoreText) + " " +
                    std::string(tags.lead));
    // Must follow TakeGame, which still needed the older game.
    before = game;
    first = false;
  }
  return games;
}

// The bytes with LF for every "\n", or CR LF.
std::string WithLineEnds(const std::string& lines, const char* lineEnd) {
  std::string bytes;
  for (char c : lines) bytes += c == '\n' ? std::string(lineEnd) : std::string(1, c);
  return bytes;
}

// Fixtures cut from the lines of real files, each showing one rule, read with LF
// and with CR LF line ends alike.
TEST(GameReaderTest, RulesTable) {
  ScratchDir dir;
  // Scores are from the North-South side. On board 11, 4S by West makes 10 tricks with EW
  // vulnerable, worth 620 to EW and so -620. The next game has no Vulnerable tag and takes EW from
  // the one before; South, not vulnerable, is one down in 3NT with 8 tricks, hence -50.
  struct Case {
    const char* name;
    std::string lines;
    std::vector<std::string> games;
  } cases[] = {
      {"the robot's games",
       "[Event \"Club\"]\n[Board \"1\"]\n[South \"Kro\"]\n[Contract \"4S\"]\n[Score \"NS 420\"]\n"
       "[Play \"W\"]\nD3 DA D2 D4\n*\n\n"
       "[Event \"Club\"]\n[Board \"1\"]\n[South \"Ann\"]\n[Contract \"4S\"]\n[Score \"NS -50\"]\n"
       "[Play \"W\"]\nHK DA D2 D4\n*\n\n",
       {"1 Kro 4S 420 D3", "1 Ann 4S -50 HK"}},
      {"the auction's AP does not hide the Play tag",
       "[Board \"2\"]\n[Contract \"3NT\"]\n[Score \"NS 400\"]\n[Auction \"N\"]\n1NT Pass 3NT AP\n"
       "[Play \"E\"]\nS5 S2\n",
       {"2 - 3NT 400 S5"}},
      {"a Score after the play section is the game's own",
       "[Event \"\"]\n[Board \"3\"]\n[Contract \"2H\"]\n[Play \"W\"]\nCA C2\n*\n[Score \"NS 110\"]\n\n"
       "[Event \"\"]\n[Board \"3\"]\n[Contract \"2H\"]\n[Play \"W\"]\nCK C2\n*\n[Score \"EW 50\"]\n",
       {"3 - 2H 110 CA", "3 - 2H -50 CK"}},
      {"Scoring, ScoreTable, OptimumScore and ScoreRubberHistory are no scores",
       "[Board \"4\"]\n[Scoring \"IMP\"]\n[OptimumScore \"NS 620\"]\n[ScoreRubberHistory \"1\"]\n"
       "[Vulnerable \"None\"]\n[Declarer \"N\"]\n[Contract \"4H\"]\n[Result \"10\"]\n"
       "[ScoreTable \"Score_NS\\5R\"]\n  620\n",
       {"4 - 4H 420 --"}},
      {"EventDate and PlayTimeTable are other tags",
       "[Event \"A\"]\n[EventDate \"2013.08.10\"]\n[Board \"5\"]\n[Score \"NS 100\"]\n"
       "[PlayTimeTable \"x\"]\nHK\n",
       {"5 - - 100 --"}},
      {"no Play section: the lead --; Pass scores 0",
       "[Event \"\"]\n[Board \"7\"]\n[Contract \"Pass\"]\n[Result \"\"]\n[Score \"NS 100\"]\n"
       "[Auction \"S\"]\nPass Pass Pass Pass\n",
       {"7 - Pass 0 --"}},
      {"a play of only *", "[Board \"8\"]\n[Score \"NS 90\"]\n[Play \"W\"]\n*\n", {"8 - - 90 --"}},
      {"# copies the previous game's value",
       "[Event \"A\"]\n[Board \"9\"]\n[Contract \"3C\"]\n[Score \"NS 110\"]\n\n"
       "[Event \"#\"]\n[Board \"#\"]\n[Contract \"#\"]\n[Score \"#\"]\n",
       {"9 - 3C 110 --", "9 - 3C 110 --"}},
      {"no Board tag: the previous game's board; Board begins a game without Event tags",
       "[Board \"10\"]\n[South \"S1\"]\n[Score \"NS 1\"]\n[Board \"10\"]\n[South \"S2\"]\n"
       "[Score \"NS 2\"]\n[Event \"\"]\n[South \"S3\"]\n[Score \"NS 3\"]\n",
       {"10 S1 - 1 --", "10 S2 - 2 --", "10 S3 - 3 --"}},
      {"no Score tag: by the laws, from the game before it on the board if need be",
       "[Event \"\"]\n[Board \"11\"]\n[Vulnerable \"EW\"]\n[Declarer \"W\"]\n[Contract \"4S\"]\n"
       "[Result \"10\"]\n\n[Event \"\"]\n[Board \"11\"]\n[Declarer \"S\"]\n[Contract \"3NT\"]\n"
       "[Result \"8\"]\n",
       {"11 - 4S -620 --", "11 - 3NT -50 --"}},
      {"a score that cannot be known is 0",
       "[Board \"12\"]\n[Contract \"3NR\"]\n[Declarer \"N\"]\n[Result \"9\"]\n[Vulnerable \"None\"]\n",
       {"12 - 3NR 0 --"}},
      {"a bare score is the declarer's side's",
       "[Board \"13\"]\n[Declarer \"E\"]\n[Score \"420\"]\n", {"13 - - -420 --"}},
  };
  // For "\n", lineEnd[1] is the closing NUL and the message says LF; for "\r\n" it is the "\n" and
  // the message says CR LF.
  for (const Case& c : cases)
    for (const char* lineEnd : {"\n", "\r\n"})
      EXPECT_EQ(Games(WithLineEnds(c.lines, lineEnd)), c.games) << c.name << (lineEnd[1] ? " CR LF" : " LF");
}

TEST(GameReaderTest, ValuesNeverHoldControlBytes) {
  ScratchDir dir;
  // CR and LF inside the quotes become one blank each, hence two blanks between 4 and S.
  EXPECT_EQ(Games("[Board \"1\"]\r\n[Contract \"4\r\nS\"]\r\n[Score \"NS 1\"]\r\n"),
            std::vector<std::string>{"1 - 4  S 1 --"});
}

TEST(BoardPlayersTest, Table) {
  // The roster is padded to one width while the games carry bare names, so a match must disregard
  // trailing blanks.
  const std::vector<Text> roster = {"Ann  ", "Bobby", "Carl "};
  // A nullptr in the list makes a game whose South is absent, not empty.
  auto games = [](std::vector<const char*> souths) {
    std::vector<PbnGame> list;
    for (const char* south : souths) {
      PbnGame game;
      if (south) game.south = Text(south);
      list.push_back(game);
    }
    return list;
  };
  struct Case {
    const char* name;
    std::vector<PbnGame> games;
    bool matches;
    // One entry per game: the place of its South in the roster, counted from 1, or 0 for none. A
    // player's second game also gets 0: Ann, Zed, Ann, Bobby gives 1, 0, 0, 2.
    std::vector<int> records;
    std::string difference;
  } cases[] = {
      {"the roster in its order", games({"Ann", "Bobby", "Carl"}), true, {1, 2, 3}, ""},
      {"one game fewer", games({"Ann", "Carl"}), false, {1, 3}, "2 games for 3 players; \"Bobby\" has no game"},
      {"another order", games({"Carl", "Ann", "Bobby"}), false, {3, 1, 2},
       "3 games for 3 players, South names in another order"},
      {"a stranger and a second game", games({"Ann", "Zed", "Ann", "Bobby"}), false, {1, 0, 0, 2},
       "4 games for 3 players; South \"Zed\" is none of them; \"Carl\" has no game"},
      {"no South tag", games({"Ann", "Bobby", nullptr}), false, {1, 2, 0},
       "3 games for 3 players; a game has no South tag; \"Carl\" has no game"},
  };
  for (const Case& c : cases) {
    const BoardPlayers players = PlayersOfBoard(c.games, roster);
    EXPECT_EQ(players.matches, c.matches) << c.name;
    EXPECT_EQ(players.records, c.records) << c.name;
    EXPECT_EQ(players.difference, c.difference) << c.name;
  }
}

}  // namespace
}  // namespace krokit
