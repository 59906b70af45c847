// extract in a real terminal (tmux): keys read raw and without echo, an arrow key
// taken whole, the comment line editor, the screen cleared.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/unit/scratch.h"

namespace {

using krokit::testing::ReadFile;
using krokit::testing::ScratchDir;
using krokit::testing::WriteFile;

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, got);
    pclose(pipe);
  }
  return text;
}

// One tmux server of its own with one 80x24 pane running `command`.
class Terminal {
 public:
  // `utf8`: the terminal's characters are UTF-8 (tmux -u), as the command's locale says.
  explicit Terminal(const std::string& command, bool utf8 = false)
      : socket_("krokit-extract-" + std::to_string(getpid()) + "-" + std::to_string(++made_)),
        utf8_(utf8) {
    Tmux("new-session -d -x 80 -y 24 '" + command + "'");
  }
  ~Terminal() { Tmux("kill-server"); }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void Keys(const std::string& keys) { Tmux("send-keys " + keys); }
  std::string Screen() { return Output(Prefix() + " capture-pane -p"); }

  // Waits up to 10 s for `text` on the screen; gives the screen as last seen.
  std::string WaitFor(const std::string& text) {
    std::string screen;
    for (int i = 0; i < 200; ++i) {
      screen = Screen();
      if (screen.find(text) != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return screen;
  }
  // Waits up to 10 s for `text` to leave the screen.
  std::string WaitGone(const std::string& text) {
    std::string screen;
    for (int i = 0; i < 200; ++i) {
      screen = Screen();
      if (screen.find(text) == std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return screen;
  }

 private:
  std::string Prefix() const { return std::string("tmux ") + (utf8_ ? "-u " : "") + "-L " + socket_; }
  void Tmux(const std::string& arguments) {
    std::string command = Prefix() + " " + arguments + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 && arguments != "kill-server") ADD_FAILURE() << command;
  }
  // A server of its own for each terminal: one still going away after its
  // kill-server would refuse the next session under the same name.
  static inline int made_ = 0;
  std::string socket_;
  bool utf8_;
};

const char kMenu[] =
    "\"G\" insert into Good.pbn\n\"B\" insert into Bad.pbn\n"
    "\"W\" insert into Worse.pbn\n\"M\" insert into Mail.pbn\n";

class ExtractTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!krokit::testing::kPosixHost) GTEST_SKIP() << krokit::testing::PosixOnly("a tmux terminal");
    if (std::system("command -v tmux >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "tmux is not installed: the terminal test of extract is skipped";
    WriteFile("extract.ini", "coll\r\n");
    krokit::testing::MakeDir("coll");
    WriteFile("two.pbn", "[Event \"A\"]\r\n[Board \"3\"]\r\n[West \"KRO\"]\r\n"
                         "[Event \"B\"]\r\n[Board \"4\"]\r\n[West \"KRO\"]\r\n");
  }
  // Shows a line first, so that the clear can be seen; keeps the pane after the run.
  std::string Run() const {
    return "cd " + dir_.path() + " && echo BEFORE-THE-RUN && HOME=" + dir_.path() + " " +
           KROKIT_BIN_DIR "/extract two.pbn; echo EXIT=$?; sleep 60";
  }
  ScratchDir dir_;
};

TEST_F(ExtractTerminalTest, ArrowKeyCommentEditorAndClears) {
  Terminal terminal(Run());
  std::string screen = terminal.WaitFor("\"M\" insert into Mail.pbn");
  EXPECT_EQ(screen.find("BEFORE-THE-RUN"), std::string::npos) << "screen not cleared:\n" << screen;
  EXPECT_EQ(screen.rfind(kMenu, 0), 0u) << screen;

  // An arrow key is one zero character: Mail.pbn, and nothing of it reaches the prompt.
  terminal.Keys("Up");
  screen = terminal.WaitFor("new? (0 to exit)");
  EXPECT_EQ(screen.rfind(std::string(kMenu) + "\nthere are 2 boards in file two.pbn\n"
                         "please type those to add in coll\\Mail.pbn\n\n\nnew? (0 to exit)\n", 0), 0u)
      << screen;

  terminal.Keys("1 0 2 Enter");
  screen = terminal.WaitFor("please type eoc to finish");
  EXPECT_EQ(screen.rfind("                      Get comment screen\n\nplease type eoc to finish\n\n", 0), 0u)
      << "comment screen not cleared first:\n" << screen;

  // Backspace takes the last character; Esc clears the line being typed.
  terminal.Keys("a b c BSpace d Enter");
  terminal.WaitFor("abd\n");
  terminal.Keys("x y z");
  terminal.WaitFor("xyz");
  terminal.Keys("Escape");
  screen = terminal.WaitGone("xyz");
  EXPECT_EQ(screen.find("xyz"), std::string::npos) << screen;
  // Typed ahead in one go: every line reaches its read.
  terminal.Keys("q Enter e o c Enter 0 Enter");
  screen = terminal.WaitFor("EXIT=");
  EXPECT_NE(screen.find("EXIT=0"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("comment screen"), std::string::npos) << "not cleared after the comment:\n" << screen;

  EXPECT_EQ(ReadFile("coll/Mail.pbn"),
            "% abd\r\n% q\r\n\r\n[Event \"B\"]\r\n[Board \"1\"]\r\n[West \"KRO\"]\r\n\r\n");
}

TEST_F(ExtractTerminalTest, MenuKeyIsNotEchoed) {
  Terminal terminal(Run());
  terminal.WaitFor("\"M\" insert into Mail.pbn");
  terminal.Keys("b");
  std::string screen = terminal.WaitFor("new? (0 to exit)");
  EXPECT_EQ(screen.rfind(std::string(kMenu) + "\nthere are 2 boards in file two.pbn\n"
                         "please type those to add in coll\\Bad.pbn\n", 0), 0u)
      << screen;
  terminal.Keys("0 Enter");
  screen = terminal.WaitFor("EXIT=");
  EXPECT_NE(screen.find("new? (0 to exit)0\nEXIT=0"), std::string::npos) << screen;
  EXPECT_EQ(ReadFile("coll/Bad.pbn"), "\r\n");
}

// Signals are POSIX ones (SIGHUP, kill); the fixture skips every test on Windows.
#ifndef _WIN32
// Ctrl-C ends the session at each of its prompts, and so do SIGTERM and SIGHUP
// while the terminal is raw: the status of the signal, the games filed so far
// kept, the comment being typed not filed, the temporary files erased, and the
// terminal as it was before the run.
TEST_F(ExtractTerminalTest, CtrlCAndSignalsAtEveryPromptEndTheSession) {
  const std::string game1 = "[Event \"A\"]\r\n[Board \"1\"]\r\n[West \"KRO\"]\r\n";
  const std::vector<std::pair<std::string, std::string>> toNumber = {
      {"g", "new? (0 to exit)"}, {"1 Enter", "exit)1\n\nnew? (0 to exit)"}};
  std::vector<std::pair<std::string, std::string>> toComment = toNumber;
  toComment.insert(toComment.end(), {{"1 0 2 Enter", "please type eoc to finish"},
                                     {"n o t e Enter", "note\n"}});
  struct Case {
    const char* prompt;
    std::vector<std::pair<std::string, std::string>> steps;  // keys, then the text awaited
    const char* signal;  // sent to the program by kill(1); "" for Ctrl-C typed
    int status;          // 128 + the signal
    std::string filed;   // coll/Good.pbn afterwards; "-" where Mail.pbn was never picked
  } cases[] = {
      {"menu", {}, "", 130, "-"},
      {"number", toNumber, "", 130, game1},
      {"comment", toComment, "", 130, game1},
      {"number, SIGTERM", toNumber, "TERM", 143, game1},
      {"comment, SIGHUP", toComment, "HUP", 129, game1},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    WriteFile("extract.ini", "coll\r\n");
    krokit::testing::MakeDir("coll");
    WriteFile("two.pbn", "[Event \"A\"]\r\n[Board \"3\"]\r\n[West \"KRO\"]\r\n"
                         "[Event \"B\"]\r\n[Board \"4\"]\r\n[West \"KRO\"]\r\n");
    Terminal terminal("cd " + dir.path() + " && saved=$(stty -g) && HOME=" + dir.path() +
                      " sh -c \"echo \\$\\$ > extract.pid && exec " KROKIT_BIN_DIR
                      "/extract two.pbn\"; echo EXIT=$?; "
                      "[ \"$(stty -g)\" = \"$saved\" ] && echo RESTORED; sleep 60");
    terminal.WaitFor("\"M\" insert into Mail.pbn");
    for (const auto& [keys, awaited] : c.steps) {
      terminal.Keys(keys);
      terminal.WaitFor(awaited);
    }
    if (*c.signal == '\0') terminal.Keys("C-c");
    else
      krokit::testing::RunShell(std::string("kill -") + c.signal + " " + ReadFile("extract.pid"));
    const std::string ended = "EXIT=" + std::to_string(c.status);
    std::string screen = terminal.WaitFor("RESTORED");
    EXPECT_NE(screen.find(ended + "\nRESTORED"), std::string::npos) << c.prompt << ":\n" << screen;
    EXPECT_FALSE(krokit::testing::Exists("tmp.tmp")) << c.prompt;
    EXPECT_FALSE(krokit::testing::Exists("tmp2.tmp")) << c.prompt;
    EXPECT_EQ(ReadFile("coll/Good.pbn"), c.filed == "-" ? "" : c.filed) << c.prompt;
    if (c.filed == "-") {
      EXPECT_EQ(ReadFile("coll/Mail.pbn"), "") << c.prompt;
    }
  }
}
#endif

// A key of several bytes (UTF-8) is one key: Mail.pbn, and its tail stays out of
// the number prompt.
TEST_F(ExtractTerminalTest, MultiByteKeyIsOneKey) {
  Terminal terminal(Run());
  terminal.WaitFor("\"M\" insert into Mail.pbn");
  terminal.Keys("-l \xc3\xa9");
  terminal.WaitFor("new? (0 to exit)");
  terminal.Keys("1 Enter 0 Enter");
  std::string screen = terminal.WaitFor("EXIT=");
  EXPECT_NE(screen.find("EXIT=0"), std::string::npos) << screen;
  EXPECT_EQ(ReadFile("coll/Mail.pbn"), "[Event \"A\"]\r\n[Board \"1\"]\r\n[West \"KRO\"]\r\n\r\n");
}

// On a UTF-8 terminal a Latin-1 name shows as its characters, and Backspace after a
// character typed in two bytes removes both: the comment keeps no stray byte.
TEST_F(ExtractTerminalTest, Utf8TerminalShowsLatin1AndErasesWholeCharacters) {
  WriteFile("caf\xe9.pbn", ReadFile("two.pbn"));
  Terminal terminal("cd " + dir_.path() + " && LC_ALL=C.UTF-8 HOME=" + dir_.path() + " " +
                        KROKIT_BIN_DIR "/extract caf\xe9.pbn; echo EXIT=$?; sleep 60",
                    true);
  terminal.WaitFor("\"M\" insert into Mail.pbn");
  terminal.Keys("m");
  std::string screen = terminal.WaitFor("new? (0 to exit)");
  EXPECT_NE(screen.find("there are 2 boards in file caf\xc3\xa9.pbn\n"), std::string::npos) << screen;
  terminal.Keys("1 0 1 Enter");
  terminal.WaitFor("please type eoc to finish");
  terminal.Keys("-l caf\xc3\xa9");
  terminal.WaitFor("caf\xc3\xa9");
  terminal.Keys("BSpace e Enter e o c Enter 0 Enter");
  screen = terminal.WaitFor("EXIT=");
  EXPECT_NE(screen.find("EXIT=0"), std::string::npos) << screen;
  EXPECT_EQ(ReadFile("coll/Mail.pbn"),
            "% cafe\r\n\r\n[Event \"A\"]\r\n[Board \"1\"]\r\n[West \"KRO\"]\r\n\r\n");
}

}  // namespace
