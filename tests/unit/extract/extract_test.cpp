/*
 * Drives the parts of extract inside the test process, from the split of an input to a whole
 * session, and compares the files they leave byte for byte. SplitInput puts the robot's games into
 * tmp.tmp and counts them; numbers typed on stdin then pick games, which FileChosenGame adds to a
 * collection under new Board numbers, and FinishRun closes the collection and erases the temporary
 * files. The steps share one ExtractRun, in which a test sets only the fields its step needs. File
 * names are relative, so a ScratchDir has to exist first. Console output may be read only once the
 * Console is destroyed.
 */
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

#include "common/base/runerror.h"
#include "extract/run.h"
#include "tests/unit/realgames.h"
#include "tests/unit/scratch.h"

namespace krokit::extract {
namespace {

using testing::Exists;
using testing::ReadFile;
using testing::ScratchDir;
using testing::WriteFile;

// Lines of a text file as written: CR LF after each.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string bytes;
  // An empty string gives a bare CR LF, which is how the tables write an empty line.
  for (const char* line : lines) bytes += std::string(line) + "\r\n";
  return bytes;
}

// For its length, stdin reads `typed` and stdout goes to "console.out".
class Console {
 public:
  explicit Console(const std::string& typed) {
    WriteFile("console.in", typed);
    // Text still waiting in the stdio buffer belongs to the real stdout; without the flush it
    // would end up in console.out.
    std::fflush(stdout);
    // The duplicates keep the real streams open while descriptors 0 and 1 point to the files.
    savedIn_ = dup(STDIN_FILENO);
    savedOut_ = dup(STDOUT_FILENO);
    Redirect("console.in", O_RDONLY, STDIN_FILENO);
    Redirect("console.out", O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
  }
  ~Console() {
    // Flushed before the descriptors are put back, so that the last output of the run reaches
    // console.out and not the real stdout.
    std::fflush(stdout);
    dup2(savedIn_, STDIN_FILENO);
    dup2(savedOut_, STDOUT_FILENO);
    // dup2 made descriptors of its own, so the saved ones are closed here; otherwise each Console
    // in a loop would use up two more.
    close(savedIn_);
    close(savedOut_);
  }
  // A copy would restore and close the same descriptors a second time.
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

 private:
  static void Redirect(const char* name, int flags, int target) {
    int fd = open(name, flags | testing::kBinaryOpen, 0644);
    // Stops the whole test program, since going on would let the code under test read the real
    // stdin or write to the real stdout.
    if (fd < 0 || dup2(fd, target) < 0) std::abort();
    // The target now refers to the same open file, so this first descriptor is no longer needed.
    close(fd);
  }
  int savedIn_;
  int savedOut_;
};

// The split of `input`: what tmp.tmp holds and the tally.
std::pair<std::string, int> Split(const std::string& input) {
  WriteFile("in.pbn", input);
  ExtractRun run;
  // SplitInput works on files already open: the candidates have to be created and the input opened
  // before the call.
  run.candidates.Create(kCandidatesName);
  run.input.Open("in.pbn");
  SplitInput(run);
  // Read while `run` is still alive, so SplitInput must have all its output in the file when it
  // returns.
  return {ReadFile("tmp.tmp"), run.gameTally};
}

// A game passes unless one of its West tags names somebody other than KRO or Kro. In the second
// row game b is dropped at "Joe" together with its line "x", while a and c are copied and the
// tally is 2. The tally can exceed the Event lines copied: an Event line inside commentary begins
// a game that counts, though the line itself is left out.
TEST(ExtractSplitTest, RulesTable) {
  ScratchDir dir;
  struct Case {
    const char* name;
    std::string input;
    std::string candidates;
    int tally;
  } cases[] = {
      {"lines before the first game belong to none; a game without West passes",
       Lines({"% header", "[Event \"a\"]", "[Board \"1\"]"}), Lines({"[Event \"a\"]", "[Board \"1\"]"}), 1},
      {"a West line without the robot drops its game, the rest of it too",
       Lines({"[Event \"a\"]", "[West \"KRO\"]", "[Event \"b\"]", "[West \"Joe\"]", "x",
              "[Event \"c\"]", "[West \"Kro\"]"}),
       Lines({"[Event \"a\"]", "[West \"KRO\"]", "[Event \"c\"]", "[West \"Kro\"]"}), 2},
      {"other mixes of case do not name the robot",
       Lines({"[Event \"a\"]", "[West \"KRo\"]", "[Event \"b\"]", "[West \"kro\"]"}), "", 0},
      {"EventDate and EventSponsor begin nothing; every West tag line is tested",
       Lines({"[Event \"a\"]", "[EventDate \"x\"]", "[EventSponsor \"y\"]", "[West \"KRO\"]",
              "[Event \"b\"]", "[West \"KRO\"]", "[West \"Ann\"]"}),
       Lines({"[Event \"a\"]", "[EventDate \"x\"]", "[EventSponsor \"y\"]", "[West \"KRO\"]"}), 1},
      {"escape lines and look-alike tags begin nothing and name no West",
       Lines({"%Font:Event \"Arial\"", "[Event \"a\"]", "%HRTitleEvent \"Cup\"", "[WestType \"human\"]",
              "[Event \"West club\"]", "[West \"KRO\"]"}),
       Lines({"[Event \"a\"]", "%HRTitleEvent \"Cup\"", "[WestType \"human\"]",
              "[Event \"West club\"]", "[West \"KRO\"]"}), 2},
      {"commentary is left out, its braces' lines included",
       Lines({"[Event \"a\"]", "x {one", "two", "three} y", "{alone}", "z"}),
       Lines({"[Event \"a\"]", "z"}), 1},
      {"a West tag is tested inside commentary, words are not",
       Lines({"[Event \"a\"]", "{ West played well }", "[Event \"b\"]", "{ [West \"Joe\"] }", "[Board \"1\"]"}),
       Lines({"[Event \"a\"]"}), 1},
      {"two tags on a line", Lines({"[Event \"a\"][West \"Joe\"]", "[Event \"b\"][Board \"2\"]"}),
       Lines({"[Event \"b\"][Board \"2\"]"}), 1},
      {"without Event tags a Board tag begins a game",
       Lines({"% PBN 2.1", "[Date \"1\"]", "[Board \"1\"]", "[West \"KRO\"]", "", "[Date \"2\"]",
              "[Board \"2\"]", "[West \"Joe\"]", "", "[Board \"3\"]", "[Result \"9\"]"}),
       Lines({"[Board \"1\"]", "[West \"KRO\"]", "", "[Date \"2\"]", "[Board \"3\"]", "[Result \"9\"]"}), 2},
      {"one Event tag anywhere and Board tags begin nothing",
       Lines({"[Board \"1\"]", "[Board \"2\"]", "[Event \"late\"]", "[Board \"3\"]"}),
       Lines({"[Event \"late\"]", "[Board \"3\"]"}), 1},
      {"LF line ends read as CR LF ones", "% x\n[Event \"a\"]\n[Board \"1\"]\n\n[Event \"b\"]\nlast",
       Lines({"[Event \"a\"]", "[Board \"1\"]", "", "[Event \"b\"]", "last"}), 2},
      {"CR line ends read as CR LF ones", "% x\r[Event \"a\"]\r[Board \"1\"]\r\r[Event \"b\"]\rlast\r",
       Lines({"[Event \"a\"]", "[Board \"1\"]", "", "[Event \"b\"]", "last"}), 2},
      {"an Event line inside commentary counts but is not copied",
       Lines({"[Event \"a\"]", "{", "[Event \"b\"]", "}", "[Board \"2\"]"}),
       Lines({"[Event \"a\"]", "[Board \"2\"]"}), 2},
      {"commentary runs across games",
       Lines({"[Event \"a\"]", "{ open", "[Event \"b\"]", "[Board \"2\"]", "}", "[Board \"3\"]"}),
       Lines({"[Event \"a\"]", "[Board \"3\"]"}), 2},
      {"a game without line end, Ctrl-Z ends the input",
       std::string("[Event \"a\"]\r\nlast\x1a[Event \"b\"]\r\n"), Lines({"[Event \"a\"]", "last"}), 1},
      {"no game at all", Lines({"plain", "text"}), "", 0},
  };
  for (const Case& c : cases) {
    // The rows share one folder, so each split starts with the temporary files of the row before
    // and must not be affected by them.
    auto [candidates, tally] = Split(c.input);
    EXPECT_EQ(candidates, c.candidates) << c.name;
    EXPECT_EQ(tally, c.tally) << c.name;
  }
}

// The game is gathered in tmp2.tmp line by line, up to and including the West line that drops it;
// the North line after that is no longer written.
TEST(ExtractSplitTest, DroppedGameStaysInCurrentGameFile) {
  ScratchDir dir;
  Split(Lines({"[Event \"a\"]", "[Board \"1\"]", "[West \"Joe\"]", "[North \"x\"]"}));
  EXPECT_EQ(ReadFile("tmp2.tmp"), Lines({"[Event \"a\"]", "[Board \"1\"]", "[West \"Joe\"]"}));
}

TEST(ExtractFileTest, ChosenGameTable) {
  ScratchDir dir;
  // The second game has a Board tag with blanks before it and text after it, both lost when the
  // line is replaced, and a "[Boards" tag, which stays because no blank follows "Board".
  const std::string candidates = Lines({"[Event \"a\"]", "[Board \"5\"]", "a1",
                                        "[Event \"b\"]", "  [Board \"6\"] rest", "[Boards \"x\"]",
                                        "[Event \"c\"]", "[Board \"7\"]"});
  struct Case {
    const char* name;
    // Counted from 1 in the order of tmp.tmp; a number that fits no game files nothing.
    int chosen;
    // The number written into the Board tag of the filed game, whatever number the game had.
    int filing;
    std::string filed;
  } cases[] = {
      {"first game", 1, 1, Lines({"[Event \"a\"]", "[Board \"1\"]", "a1"})},
      {"every line with \"Board \" replaced whole", 2, 13,
       Lines({"[Event \"b\"]", "[Board \"13\"]", "[Boards \"x\"]"})},
      {"last game", 3, 100, Lines({"[Event \"c\"]", "[Board \"100\"]"})},
      {"above the count", 4, 2, ""},
      {"negative", -1, 2, ""},
  };
  for (const Case& c : cases) {
    // Both files are written anew for each row, because filing adds to what the collection already
    // holds.
    WriteFile(kCandidatesName.data(), candidates);
    WriteFile("coll.pbn", "");
    ExtractRun run;
    run.collectionPath = "coll.pbn";
    run.candidateReader.Open(kCandidatesName);
    run.chosenNumber = c.chosen;
    run.filingNumber = c.filing;
    // The result is the number of games in tmp.tmp, 3 here, even when the chosen number names
    // none: the pass runs to the end of the file.
    EXPECT_EQ(FileChosenGame(run), 3) << c.name;
    EXPECT_EQ(ReadFile("coll.pbn"), c.filed) << c.name;
  }
}

// Each filing opens the collection by name and counts it: a collection replaced
// meanwhile gets the game, and what another session filed since this one's last
// filing raises the number past its games, so that no number comes twice.
TEST(ExtractFileTest, FilingCountsTheCollectionAsItIsThen) {
  ScratchDir dir;
  WriteFile(kCandidatesName.data(), Lines({"[Event \"a\"]", "[Board \"5\"]"}));
  WriteFile("coll.pbn", Lines({"[Event \"x\"]", "[Board \"1\"]"}));
  ExtractRun run;
  run.collectionPath = "coll.pbn";
  // The starting point for later comparisons: one game is there, so filingNumber becomes 1 and the
  // first filing will be number 2.
  run.collectionSeen = CountFiledTags("coll.pbn");
  run.filingNumber = run.collectionSeen.Games();
  auto file = [&run](int chosen, const char* comment) {
    // Each filing reads the candidates from the beginning, so the reader is opened and closed
    // around every call.
    run.candidateReader.Open(kCandidatesName);
    run.chosenNumber = chosen;
    run.comment = comment;
    // The number is raised before the call, as FileChosenGame writes the value it finds, raised
    // further only by games that others have filed.
    ++run.filingNumber;
    FileChosenGame(run);
    run.candidateReader.Close();
  };
  // Filed as board 2, after board 1 of the collection.
  file(1, "");
  // Another session files its board 3, then the collection is replaced by a copy.
  std::string filed = ReadFile("coll.pbn") + Lines({"[Event \"y\"]", "[Board \"3\"]"});
  WriteFile("copy.pbn", filed);
  // The name now leads to another file; writing through a handle kept from the first filing would
  // miss it.
  std::filesystem::rename("copy.pbn", "coll.pbn");
  // An Event tag in a comment of its own counts as the collection's count counts it.
  file(1, "% [Event \"in a comment\"]\r\n\r\n");
  // The filing before this one raised 2 to 3 and, for the other session's game, to 4. This call
  // uses up 5, and the next files board 6. If the Event tag in this run's own comment were taken
  // for another session's game, that last number would be 7.
  file(7, "");  // names no game: its number is used up all the same
  file(1, "");
  EXPECT_EQ(ReadFile("coll.pbn"),
            filed + Lines({"% [Event \"in a comment\"]", "",
                           "[Event \"a\"]", "[Board \"4\"]", "[Event \"a\"]", "[Board \"6\"]"}));
}

// Only the small letters g, b, w and z have a meaning, z the same as w; any other key in the
// table, capitals and line ends included, chooses Mail.pbn.
TEST(ExtractMenuTest, KeysTable) {
  struct Case {
    char key;
    const char* collection;
  } cases[] = {{'g', "Good.pbn"}, {'b', "Bad.pbn"},   {'w', "Worse.pbn"}, {'z', "Worse.pbn"},
               {'m', "Mail.pbn"}, {'G', "Mail.pbn"},  {'B', "Mail.pbn"},  {'W', "Mail.pbn"},
               {'x', "Mail.pbn"}, {'\r', "Mail.pbn"}, {'\n', "Mail.pbn"}, {'\0', "Mail.pbn"}};
  // The key is shown as a number, since a zero or a line end could not be read in the message.
  for (const Case& c : cases) EXPECT_EQ(CollectionOfKey(c.key), c.collection) << int(c.key);
}

// A filing waits for another session's filing in the collection's folder, and
// stops the session, nothing written, where another run holds the folder longer.
TEST(ExtractFileTest, FilingWaitsForAnotherFilingOnly) {
  if (!testing::kPosixHost) GTEST_SKIP() << testing::PosixOnly("flock(1) holds the folder");
  ScratchDir dir;
  testing::MakeDir("coll");
  WriteFile(kCandidatesName.data(), Lines({"[Event \"a\"]", "[Board \"5\"]"}));
  WriteFile("coll/Good.pbn", "");
  ExtractRun run;
  // The paths have backslashes, yet must lead to the same folder "coll" that flock holds under its
  // POSIX name.
  run.collectionDirectory = "coll\\";
  run.collectionPath = "coll\\Good.pbn";
  run.chosenNumber = 1;
  // Takes the lock in a background shell, which creates "held" only once it has the lock. Waiting
  // for that file means the folder is surely locked when this returns.
  auto holdFor = [](const char* seconds) {
    testing::RunShell(std::string("flock coll -c 'touch held; sleep ") + seconds + "' >/dev/null 2>&1 &");
    while (!Exists("held")) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Removed so that the next call waits for its own shell and not for this old mark.
    std::filesystem::remove("held");
  };
  // Shorter than a filing is ready to wait, so the next one succeeds, only later.
  holdFor("0.3");
  run.filingNumber = 1;
  run.candidateReader.Open(kCandidatesName);
  EXPECT_EQ(FileChosenGame(run), 1);
  run.candidateReader.Close();
  EXPECT_EQ(ReadFile("coll/Good.pbn"), Lines({"[Event \"a\"]", "[Board \"1\"]"}));
  // Longer than a filing waits. That the lock can be taken here also shows that the first filing
  // gave up its own.
  holdFor("5");
  run.candidateReader.Open(kCandidatesName);
  try {
    FileChosenGame(run);
    // Reached only if the filing went through in spite of the lock.
    ADD_FAILURE() << "filed into a folder another run holds";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), kRunStopped);
    EXPECT_NE(std::string(error.what()).find("another run is using this folder"), std::string::npos);
  }
  // Still the one game of the first filing: the stopped one left no part of a game behind.
  EXPECT_EQ(ReadFile("coll/Good.pbn"), Lines({"[Event \"a\"]", "[Board \"1\"]"}));
}

TEST(ExtractStoreTest, EnsureCollection) {
  ScratchDir dir;
  WriteFile("old.pbn", "kept\r\n");
  EnsureCollection("old.pbn");
  EXPECT_EQ(ReadFile("old.pbn"), "kept\r\n");
  // Where file names are case sensitive, simply opening this name would create a second file
  // beside old.pbn, which the listing below would show.
  EnsureCollection("OLD.PBN");  // names compare without regard to case
  EXPECT_EQ(testing::NamesIn("."), std::vector<std::string>{"old.pbn"});
  EnsureCollection("new.pbn");
  EXPECT_TRUE(Exists("new.pbn"));
  EXPECT_EQ(ReadFile("new.pbn"), "");
  try {
    EnsureCollection("nodir\\Good.pbn");
    FAIL() << "a collection in a missing directory was created";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), kPathNotFound);
  }
}

// The end on 0 erases the temporary files that are there and ends cleanly
// whichever of them is missing.
TEST(ExtractStoreTest, FinishRunErasesWhatExists) {
  // tmp.tmp is there in both rounds; tmp2.tmp is the one that may be missing.
  for (bool currentGameLeft : {false, true}) {
    ScratchDir dir;
    WriteFile("coll.pbn", "x\r\n");
    WriteFile("tmp.tmp", "");
    if (currentGameLeft) WriteFile("tmp2.tmp", "old\r\n");
    ExtractRun run;
    run.collectionPath = "coll.pbn";
    // The reader is still open when FinishRun is called, which must erase the file all the same.
    run.candidateReader.Open(kCandidatesName);
    EXPECT_NO_THROW(FinishRun(run));
    // The collection gains one empty line as its end: "x" CR LF becomes "x" CR LF CR LF.
    EXPECT_EQ(ReadFile("coll.pbn"), "x\r\n\r\n");
    EXPECT_FALSE(Exists("tmp.tmp"));
    EXPECT_FALSE(Exists("tmp2.tmp"));
  }
}

// Each line typed is stored behind "% ", and an empty line closes the block, so "eoc" at once
// leaves just CR LF. Only a line that is exactly "eoc" ends the screen; " eoc" with a blank in
// front is stored as "%  eoc".
TEST(ExtractStoreTest, CommentScreenTable) {
  ScratchDir dir;
  struct Case {
    const char* name;
    std::string typed;
    std::string block;
  } cases[] = {
      {"eoc first", "eoc\n", "\r\n"},
      {"capitals and blanks do not end it; an empty line is \"% \"",
       "EOC\n eoc\neoc \n\nlast\neoc\n", Lines({"% EOC", "%  eoc", "% eoc ", "% ", "% last", ""})},
      {"the end of stdin ends it as eoc would", "half", Lines({"% half", ""})},
  };
  for (const Case& c : cases) {
    ExtractRun run;
    {
      Console console(c.typed);
      // A typed number above 100 asks for a comment and stands for the game 100 lower: 103 gives
      // 3.
      EXPECT_EQ(CommentScreen(run, 103), 3) << c.name;
    }
    EXPECT_EQ(run.comment, c.block) << c.name;
    // Read after the inner block, when the destructor of Console has flushed the output.
    EXPECT_EQ(ReadFile("console.out"),
              "                      Get comment screen\n\nplease type eoc to finish\n\n")
        << c.name;
  }
}

// Every pass counts the games of tmp.tmp; one that counts more than 1000 ends the
// run after its game is filed: no closing empty line, the temporary files kept.
TEST(ExtractSelectTest, EndAfterMoreThan1000Games) {
  // The two sides of the limit: 1000 games still let the session go on, 1001 end it after one
  // filing.
  for (int games : {1000, 1001}) {
    ScratchDir dir;
    std::string candidates;
    for (int i = 1; i <= games; ++i)
      candidates += Lines({"[Event \"e\"]", ("[Board \"" + std::to_string(i) + "\"]").c_str()});
    WriteFile("tmp.tmp", candidates);
    WriteFile("tmp2.tmp", "");
    WriteFile("coll.pbn", "");
    ExtractRun run;
    run.collectionPath = "coll.pbn";
    // The number last used; the first game picked therefore becomes board 5 and the second board
    // 6, whatever their numbers in tmp.tmp.
    run.filingNumber = 4;
    int status = 0;
    {
      // With 1000 games all three answers are used: game 7, game 8, then 0 to end. With 1001 the
      // run is over after the 7, and the rest is left unread.
      Console console("7\n8\n0\n");
      status = SelectGames(run);
    }
    EXPECT_EQ(status, 0);
    std::string game7 = Lines({"[Event \"e\"]", "[Board \"5\"]"});
    std::string game8 = Lines({"[Event \"e\"]", "[Board \"6\"]"});
    if (games == 1000) {
      EXPECT_EQ(ReadFile("coll.pbn"), game7 + game8 + "\r\n");
      EXPECT_FALSE(Exists("tmp.tmp"));
    } else {
      EXPECT_EQ(ReadFile("coll.pbn"), game7);
      EXPECT_TRUE(Exists("tmp.tmp"));
      EXPECT_TRUE(Exists("tmp2.tmp"));
    }
  }
}

// Every West tag of `bytes` naming the robot, the rest untouched.
std::string PlayedByTheRobot(std::string bytes) {
  const std::string opening = "[West \"";
  // The replacement lies behind `at`, so searching on from at + 1 stays right even though the text
  // has changed length.
  for (std::size_t at = bytes.find(opening); at != std::string::npos; at = bytes.find(opening, at + 1)) {
    const std::size_t value = at + opening.size();
    // For [West "Joe"] the value begins 7 characters after `at`, and the 3 characters up to the
    // closing quote become KRO. A tag without a closing quote is left as it is.
    const std::size_t close = bytes.find('"', value);
    if (close != std::string::npos) bytes.replace(value, close - value, "KRO");
  }
  return bytes;
}

// Real PBN files written by other programs, their West players made the robot so
// that every game passes: the count is the games' own, and each game filed is the
// game whole (commentary left out, its Board tag renumbered, CR LF).
TEST(ExtractRealFilesTest, EveryGameCountedAndFiledWhole) {
  const std::string folder = testing::RealPbnFolder();
  const std::vector<std::string> names = testing::RealPbnNames();
  if (names.empty()) GTEST_SKIP() << testing::NoRealPbnFiles();
  for (const std::string& name : names) {
    ScratchDir dir;
    // Both variables point to the scratch folder, so that the run does not depend on the user's
    // own home folder or drive setting.
    testing::SetEnv("HOME", dir.path().c_str());
    testing::SetEnv("KROKIT_DRIVE_C", dir.path().c_str());
    WriteFile("extract.ini", "coll\r\n");
    testing::MakeDir("coll");
    const std::string bytes = PlayedByTheRobot(ReadFile(folder + "/" + name));
    WriteFile("game.pbn", bytes);
    const testing::RealGames read = testing::GamesOf(bytes);
    // Numbers above 100 open the comment screen: the first hundred games are filed.
    const std::size_t filed = std::min<std::size_t>(read.games.size(), 100);
    // The menu key comes first and picks Good.pbn; the game numbers follow, one to a line.
    std::string typed = "g\n";
    for (std::size_t n = 1; n <= filed; ++n) typed += std::to_string(n) + "\n";
    // The games as they are picked: from each begin line that is copied, commentary
    // left out; a game whose begin line is commentary goes with the game before.
    std::string expected;
    // Declared outside `copy` because commentary may open in one game, or in the header, and close
    // in a later one.
    bool inCommentary = false;
    std::size_t picked = 0;
    const auto copy = [&](const std::string& line) {
      // The opening brace is looked for before the line is copied and the closing one after it, so
      // a line holding either is left out whole: of "x {one", "two", "three} y" nothing remains.
      if (line.find('{') != std::string::npos) inCommentary = true;
      if (!inCommentary) {
        if (testing::HoldsOpening(line, read.opening)) ++picked;
        // Lines before the first begin line belong to no game, and those after the last game filed
        // were never asked for.
        if (picked >= 1 && picked <= filed)
          expected += (line.find("[Board \"") != std::string::npos
                           ? "[Board \"" + std::to_string(picked) + "\"]"
                           : line) + "\r\n";
      }
      if (line.find('}') != std::string::npos) inCommentary = false;
    };
    // The header adds nothing before a game begins, but a brace opened there has to be known when
    // the games are copied.
    for (const std::string& line : read.header) copy(line);
    for (const std::vector<std::string>& game : read.games)
      for (const std::string& line : game) copy(line);
    ExtractRun run;
    run.inputName = "game.pbn";
    // No status of a finished run, so that a run ended by an exception fails the status check as
    // well.
    int status = -1;
    try {
      // The final 0 ends the session. Leaving the try block destroys the Console, so the real
      // stdout is back before a failure is reported and before console.out is read.
      Console console(typed + "0\n");
      status = RunExtract(run);
    } catch (const RunError& error) {
      ADD_FAILURE() << name << ": " << error.what();
    }
    EXPECT_EQ(status, 0) << name;
    // The number announced covers all games of the file, also where only the first hundred are
    // filed.
    EXPECT_NE(ReadFile("console.out").find("there are " + std::to_string(read.games.size()) +
                                           " boards in file game.pbn"),
              std::string::npos) << name;
    // The extra CR LF is the empty line that the end on 0 adds to the collection.
    EXPECT_EQ(ReadFile("coll/Good.pbn"), expected + "\r\n") << name;
    EXPECT_FALSE(Exists("tmp.tmp")) << name;
  }
}

}  // namespace
}  // namespace krokit::extract
