/*
 * Runs RunProgram inside the test process on made-up command lines and compares the exit status,
 * the operands its body receives and the text on stdout and stderr. Frame builds argv, captures
 * both streams and packs the result into an Outcome; tests that need a throwing body or options of
 * their own build argv themselves. Nearly all bodies return 7, a status that neither help (0) nor
 * a usage error (2) gives, so a 7 proves the body ran. Each capture of a stream has to be taken
 * back before the next one of that stream starts.
 */
#include "common/dos/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "common/base/runerror.h"
#include "tests/unit/testhost.h"

namespace krokit {
namespace {

// What the frame does with a command line: the status, whether the body ran and
// with which operands, and what went to stdout and stderr.
struct Outcome {
  int status;
  bool ran;
  std::vector<std::string> operands;
  std::string out;
  std::string err;
};

// The default usage names one required operand, so an empty argument list is a usage error unless
// the caller passes another usage line.
Outcome Frame(std::vector<std::string> arguments, const char* usage = "prog FILE.pbn") {
  // The program name takes the place of argv[0]. It goes in before argv is filled, because argv
  // points into these strings and a later insertion could move them.
  arguments.insert(arguments.begin(), "prog");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  const ProgramInfo info{"prog", usage, "Summary."};
  // `ran` and `operands` keep these starting values when RunProgram ends without calling the body,
  // as it does for help and usage errors.
  Outcome outcome{0, false, {}, "", ""};
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  outcome.status = RunProgram(static_cast<int>(argv.size()), argv.data(), info,
                              [&outcome](const std::vector<std::string>& operands) {
                                outcome.ran = true;
                                outcome.operands = operands;
                                // A note reaches stderr as "prog: note: said" and is held back
                                // under -q, so `err` alone tells whether the run was quiet.
                                Note("said");
                                return 7;
                              });
  outcome.out = ::testing::internal::GetCapturedStdout();
  outcome.err = ::testing::internal::GetCapturedStderr();
  return outcome;
}

using Args = std::vector<std::string>;

// Options count on either side of the operands until "--", after which even "-x.pbn" or a second
// "--" is an operand. The first option that decides the run wins: "--bad" before "--help" is a
// usage error with status 2, not help. A lone "-" is taken for an unknown option, not for stdin.
TEST(ProgramTest, OptionsAndOperands) {
  const std::string usage = "usage: prog FILE.pbn\nTry 'prog --help' for more information.\n";
  struct Case {
    Args arguments;
    int status;
    Args operands;  // those the body got; the body ran if the status is 7
    // The whole of stderr, compared exactly; it is empty for quiet runs and for help and version,
    // which print on stdout.
    std::string err;
  } cases[] = {
      {{"a.pbn"}, 7, {"a.pbn"}, "prog: note: said\n"},
      {{"-q", "a.pbn"}, 7, {"a.pbn"}, ""},
      {{"a.pbn", "--quiet"}, 7, {"a.pbn"}, ""},
      {{"--", "-x.pbn"}, 7, {"-x.pbn"}, "prog: note: said\n"},
      {{"--", "--"}, 7, {"--"}, "prog: note: said\n"},
      {{"--hlep"}, 2, {}, "prog: unknown option \"--hlep\"\n" + usage},
      {{"a.pbn", "-x"}, 2, {}, "prog: unknown option \"-x\"\n" + usage},
      {{"-"}, 2, {}, "prog: unknown option \"-\"\n" + usage},
      {{"-q"}, 2, {}, "prog: missing FILE.pbn operand\n" + usage},
      {{"--"}, 2, {}, "prog: missing FILE.pbn operand\n" + usage},
      {{}, 2, {}, "prog: missing FILE.pbn operand\n" + usage},
      {{"north.pbn", "west.pbn"}, 2, {}, "prog: extra operand \"west.pbn\"\n" + usage},
      {{"a.pbn", "--", "-q"}, 2, {}, "prog: extra operand \"-q\"\n" + usage},
      {{"-h", "a.pbn"}, 0, {}, ""},
      {{"--version"}, 0, {}, ""},
      {{"--bad", "--help"}, 2, {}, "prog: unknown option \"--bad\"\n" + usage},
  };
  for (const Case& c : cases) {
    std::string line;
    // Brackets show where each argument begins and ends in a failure message: "-q" and "a.pbn"
    // give " [-q] [a.pbn]".
    for (const std::string& a : c.arguments) line += " [" + a + "]";
    const Outcome outcome = Frame(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << line;
    EXPECT_EQ(outcome.ran, c.status == 7) << line;
    EXPECT_EQ(outcome.operands, c.operands) << line;
    EXPECT_EQ(outcome.err, c.err) << line;
    // Usage errors must leave stdout empty, so that redirected output never holds an error text.
    // What help and version print is checked in HelpAndVersion.
    if (c.status == 2) {
      EXPECT_EQ(outcome.out, "") << line;
    }
  }
}

// The operands a usage line names: none, or an optional one in brackets.
TEST(ProgramTest, OperandsFollowTheUsageLine) {
  const std::string none = "usage: prog\nTry 'prog --help' for more information.\n";
  const std::string optional =
      "usage: prog CLUB.pbn [LISTING.txt]\nTry 'prog --help' for more information.\n";
  // With "prog CLUB.pbn [LISTING.txt]" one or two operands run the body, none is reported as a
  // missing CLUB.pbn, and the third is the extra one, quoted by its own text "b".
  struct Case {
    const char* usage;
    Args arguments;
    int status;
    std::string err;
  } cases[] = {
      {"prog", {}, 7, "prog: note: said\n"},
      {"prog", {"foo"}, 2, "prog: extra operand \"foo\"\n" + none},
      {"prog CLUB.pbn [LISTING.txt]", {"a.pbn"}, 7, "prog: note: said\n"},
      {"prog CLUB.pbn [LISTING.txt]", {"a.pbn", "a.txt"}, 7, "prog: note: said\n"},
      {"prog CLUB.pbn [LISTING.txt]", {"a.pbn", "a.txt", "b"}, 2,
       "prog: extra operand \"b\"\n" + optional},
      {"prog CLUB.pbn [LISTING.txt]", {}, 2, "prog: missing CLUB.pbn operand\n" + optional},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Frame(c.arguments, c.usage);
    // The usage line and the number of arguments are enough to name the row, since no two rows
    // share both.
    EXPECT_EQ(outcome.status, c.status) << c.usage << " " << c.arguments.size();
    EXPECT_EQ(outcome.err, c.err) << c.usage << " " << c.arguments.size();
  }
}

// Most calls here pass the usage "prog", which names no operand, so that runs with no file, such
// as {"-q"}, reach the body.
TEST(ProgramTest, HelpAndVersion) {
  const Outcome help = Frame({"-h"}, "prog");
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 can match only at the very start, so a result of 0 means that the text
  // begins with this string.
  EXPECT_EQ(help.out.rfind("usage: prog\n\nSummary.\n\noptions:\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--quiet"), std::string::npos);
  // As GNU programs give it: name and version, copyright, licence, no warranty.
  const std::string version = Frame({"--version"}, "prog").out;
  EXPECT_EQ(version.rfind("prog (krokit) ", 0), 0u) << version;
  // The leading line break ties each phrase to the start of a line after the first; what follows
  // the phrase is left open.
  for (const char* line : {"\nCopyright (C) 2", "\nLicense MIT: ", "\nThere is NO WARRANTY"})
    EXPECT_NE(version.find(line), std::string::npos) << line << " in " << version;
  // "/?" is the help where Windows programs take it so, a file name elsewhere.
  const Outcome slash = Frame({"/?"});
  // On a POSIX host "/?" fills the FILE.pbn operand and the body returns 7; elsewhere help ends
  // the run with 0 and no operands are handed over.
  EXPECT_EQ(slash.status, testing::kPosixHost ? 7 : 0);
  EXPECT_EQ(slash.operands, testing::kPosixHost ? Args{"/?"} : Args{});
  // A quiet run does not leave the next run quiet.
  EXPECT_EQ(Frame({"-q"}, "prog").err, "");
  // This has to follow the quiet run: only in this order would a quiet setting kept between runs
  // show up as a missing note.
  EXPECT_EQ(Frame({}, "prog").err, "prog: note: said\n");
}

// What the body throws becomes one line on stderr and the exit status: a RunError gives its own
// code, std::bad_alloc gives 203. The real path stands in parentheses only where it differs from
// the name given, so "games" with the real path "games" is shown once. A reason passed to Fail
// replaces the standard text of its code.
TEST(ProgramTest, RunTimeErrorsNameTheProgramTheFileAndTheReason) {
  struct Case {
    // Called inside the body, so that the exception has to pass through RunProgram.
    std::function<void()> stop;
    int status;
    std::string err;
  } cases[] = {
      {[] { Fail(kFileNotFound, "open", "nosuch.pbn"); }, 2,
       "Runtime error 2 at prog: open \"nosuch.pbn\": no such file.\n"},
      {[] { Fail(kPathNotFound, "open", "c:\\no\\G.pbn", "/home/u/no/G.pbn"); }, 3,
       "Runtime error 3 at prog: open \"c:\\no\\G.pbn\" (/home/u/no/G.pbn): no such folder.\n"},
      {[] { Fail(kAccessDenied, "open", "games", "games", "is a directory"); }, 5,
       "Runtime error 5 at prog: open \"games\": is a directory.\n"},
      {[] { throw std::bad_alloc(); }, 203, "Runtime error 203 at prog: out of memory.\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"prog", "a.pbn"};
    std::vector<char*> argv{arguments[0].data(), arguments[1].data()};
    const ProgramInfo info{"prog", "prog FILE.pbn", "Summary."};
    ::testing::internal::CaptureStderr();
    const int status = RunProgram(2, argv.data(), info, [&c](const std::vector<std::string>&) {
      c.stop();
      // Reached only if `stop` returns; the status 0 then fails the check, as every row expects
      // another one.
      return 0;
    });
    EXPECT_EQ(status, c.status) << c.err;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.err);
  }
}

// A program's own flag: taken anywhere before "--", told to the body through
// OptionGiven, listed by --help; unknown to a program that does not take it.
TEST(ProgramTest, OwnOptions) {
  // The option has a name and a help text but no value name, which makes it a plain flag.
  const ProgramInfo info{"prog", "prog FILE.pbn", "Summary.", {{"--html", "also write a page"}}};
  struct Case {
    Args arguments;
    int status;
    // What OptionGiven answered in the body. It stays false where the body never ran: {"--html"}
    // alone is a known flag, but the operand is missing and the status is 2.
    bool given;
  } cases[] = {
      {{"--html", "a.pbn"}, 7, true},  {{"a.pbn", "--html"}, 7, true},
      {{"a.pbn"}, 7, false},           {{"--", "--html"}, 7, false},
      {{"--htm", "a.pbn"}, 2, false},  {{"--html"}, 2, false},
  };
  for (const Case& c : cases) {
    Args arguments = c.arguments;
    arguments.insert(arguments.begin(), "prog");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    bool given = false;
    ::testing::internal::CaptureStderr();
    const int status = RunProgram(static_cast<int>(argv.size()), argv.data(), info,
                                  [&given](const std::vector<std::string>&) {
                                    given = OptionGiven("--html");
                                    return 7;
                                  });
    ::testing::internal::GetCapturedStderr();
    std::string line;
    for (const std::string& a : c.arguments) line += " [" + a + "]";
    EXPECT_EQ(status, c.status) << line;
    EXPECT_EQ(given, c.given) << line;
  }
  // RunProgram takes char pointers to writable text, which string literals are not, hence the
  // arrays.
  char name[] = "prog";
  char help[] = "--help";
  char* argv[] = {name, help};
  ::testing::internal::CaptureStdout();
  // --help ends the run before the operands are checked, so the missing FILE.pbn does no harm and
  // the body is not called.
  RunProgram(2, argv, info, [](const std::vector<std::string>&) { return 7; });
  // In the column of the common options' texts, which is wider where /? is listed.
  const std::string listed = ::testing::internal::GetCapturedStdout();
  // After the two blanks of indent, "--html" has 6 characters: 6 + 7 puts the help text 13
  // characters after the start of the flag on POSIX, 6 + 10 puts it 16 after elsewhere.
  const std::string column(testing::kPosixHost ? 7 : 10, ' ');
  EXPECT_NE(listed.find("\n  --html" + column + "also write a page\n"), std::string::npos) << listed;
  // Without it in the program's options, the flag is a typo.
  EXPECT_EQ(Frame({"--html", "a.pbn"}).status, 2);
}

// An option with a value: the next argument or what follows "=", the last one
// given counting; without its value the run stops at the usage.
TEST(ProgramTest, OwnOptionsWithAValue) {
  // The third string, NAME, is what makes the option take a value. The argument after it is then
  // the value whatever it looks like: in "--section -q a.pbn" the value is "-q" and the run is not
  // made quiet.
  const ProgramInfo info{"prog", "prog [--section NAME] FILE.pbn", "Summary.",
                         {{"--section", "one section only", "NAME"}}};
  struct Case {
    Args arguments;
    int status;
    Args operands;
    bool given;
    // Empty both for an option not given and for "--section=", so `given` is needed to tell the
    // two apart.
    std::string value;
    std::string err;
  } cases[] = {
      {{"--section", "A", "a.pbn"}, 7, {"a.pbn"}, true, "A", ""},
      {{"a.pbn", "--section=B 2"}, 7, {"a.pbn"}, true, "B 2", ""},
      {{"--section", "-q", "a.pbn"}, 7, {"a.pbn"}, true, "-q", ""},
      {{"--section=", "a.pbn"}, 7, {"a.pbn"}, true, "", ""},
      {{"--section", "A", "--section", "C", "a.pbn"}, 7, {"a.pbn"}, true, "C", ""},
      {{"a.pbn"}, 7, {"a.pbn"}, false, "", ""},
      {{"--", "--section"}, 7, {"--section"}, false, "", ""},
      {{"a.pbn", "--section"}, 2, {}, false, "",
       "prog: option \"--section\" needs a value\n"
       "usage: prog [--section NAME] FILE.pbn\nTry 'prog --help' for more information.\n"},
      {{"--sectionA", "a.pbn"}, 2, {}, false, "",
       "prog: unknown option \"--sectionA\"\n"
       "usage: prog [--section NAME] FILE.pbn\nTry 'prog --help' for more information.\n"},
  };
  for (const Case& c : cases) {
    Args arguments = c.arguments;
    arguments.insert(arguments.begin(), "prog");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    Args operands;
    bool given = false;
    std::string value;
    ::testing::internal::CaptureStderr();
    const int status = RunProgram(static_cast<int>(argv.size()), argv.data(), info,
                                  [&](const std::vector<std::string>& got) {
                                    operands = got;
                                    given = OptionGiven("--section");
                                    // Asked in every run that reaches the body, also without the
                                    // option, where the answer must be an empty string.
                                    value = OptionValue("--section");
                                    return 7;
                                  });
    const std::string err = ::testing::internal::GetCapturedStderr();
    std::string line;
    for (const std::string& a : c.arguments) line += " [" + a + "]";
    EXPECT_EQ(status, c.status) << line;
    EXPECT_EQ(operands, c.operands) << line;
    EXPECT_EQ(given, c.given) << line;
    EXPECT_EQ(value, c.value) << line;
    EXPECT_EQ(err, c.err) << line;
  }
  char name[] = "prog";
  char help[] = "--help";
  char* argv[] = {name, help};
  ::testing::internal::CaptureStdout();
  RunProgram(2, argv, info, [](const std::vector<std::string>&) { return 7; });
  // "--section NAME" has 14 characters, so with the indent and two blanks its text begins at
  // offset 18. The POSIX column is at 15, so there the text is pushed right rather than run into
  // the name.
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("\n  --section NAME  one section only\n"),
            std::string::npos);
}

}  // namespace
}  // namespace krokit
