#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "common/dos/bytefile.h"
#include "common/dos/dosfs.h"
#include "common/base/runerror.h"
#include "common/dos/textfile.h"
#include "tests/unit/scratch.h"

namespace krokit {
namespace {

using testing::Exists;
using testing::ReadFile;
using testing::ScratchDir;
using testing::WriteFile;

int CodeOf(void (*operation)()) {
  try {
    operation();
  } catch (const RunError& error) {
    return error.code();
  }
  return 0;
}

std::vector<Text> LinesOf(const std::string& bytes, int reads,
                          std::size_t bufferSize = ByteReader::kBufferSize) {
  WriteFile("lines.txt", bytes);
  TextReader reader;
  reader.Open("lines.txt", bufferSize);
  std::vector<Text> lines;
  for (int i = 0; i < reads; ++i) lines.push_back(reader.ReadLine());
  return lines;
}

TEST(TextReaderTest, LineEndsTable) {
  ScratchDir dir;
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Text> expected;
  } cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b", ""}},
      {"lone CR", "a\rb\r", {"a", "b", ""}},
      {"lone LF", "a\nb", {"a", "b", ""}},
      {"CR then LF LF", "a\r\n\nb", {"a", "", "b"}},
      {"Ctrl-Z ends", std::string("a\r\nb\x1a" "c\r\n"), {"a", "b", "", ""}},
      {"empty file", "", {"", ""}},
      {"no line end", "last", {"last", ""}},
      {"mixed in one file", "a\r\nb\nc\rd\r\n\re", {"a", "b", "c", "d", "", "e", ""}},
      {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
  };
  // Read buffers of one, two and three bytes cut every CR LF somewhere; all lines
  // at once (as a listing is held) give the same lines as one at a time.
  for (const Case& c : cases)
    for (const std::size_t buffer : {ByteReader::kBufferSize, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
      EXPECT_EQ(LinesOf(c.bytes, static_cast<int>(c.expected.size()), buffer), c.expected)
          << c.name << ", buffer " << buffer;
      TextReader whole;
      whole.Open("lines.txt", buffer);
      Text held;
      std::vector<std::size_t> ends;
      whole.AppendLines(held, ends);
      std::vector<Text> lines;
      for (std::size_t n = 0, start = 0; n < ends.size(); start = ends[n++])
        lines.push_back(held.substr(start, ends[n] - start));
      EXPECT_LE(lines.size(), c.expected.size()) << c.name << ", all at once, buffer " << buffer;
      lines.resize(c.expected.size());  // the reads past the end give empty lines
      EXPECT_EQ(lines, c.expected) << c.name << ", all at once, buffer " << buffer;
    }
}

TEST(TextReaderTest, LongLineIsCutAndItsRestSkipped) {
  ScratchDir dir;
  std::vector<Text> lines = LinesOf(std::string(300, 'x') + "\r\nnext\r\n", 2);
  EXPECT_EQ(lines[0], std::string(255, 'x'));
  EXPECT_EQ(lines[1], "next");
}

TEST(TextReaderTest, AtEndSeesCtrlZAndTheEnd) {
  ScratchDir dir;
  WriteFile("a.txt", "x\r\n\x1ajunk");
  TextReader reader;
  reader.Open("a.txt");
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(), "x");
  EXPECT_TRUE(reader.AtEnd());
}

// All lines at once give the lines one at a time: line ends of every kind, long
// lines and a Ctrl-Z, on both sides of the reading buffers' edges.
TEST(TextReaderTest, AppendLinesGivesTheLinesOneAtATime) {
  ScratchDir dir;
  std::mt19937 random(12);
  for (const std::size_t size : {std::size_t{3000}, std::size_t{200000}, std::size_t{1500000}}) {
    for (int round = 0; round < 3; ++round) {
      static const char* const kPieces[] = {"\r\n", "\r", "\n", "\n\r", "Board - 07", " ",
                                            "x", "1234567890"};
      std::string text;
      while (text.size() < size) {
        if (random() % 500 == 0) text += std::string(300, 'L');  // cut at 255
        text += kPieces[random() % 8];
      }
      if (round == 1) text[text.size() * 3 / 4] = '\x1a';
      WriteFile("lines.txt", text);
      TextReader one;
      one.Open("lines.txt");
      Text expected;
      std::vector<std::size_t> expectedEnds;
      while (!one.AtEnd()) {
        one.AppendLine(expected);
        expectedEnds.push_back(expected.size());
      }
      one.Close();
      TextReader all;
      all.Open("lines.txt");
      Text bytes;
      std::vector<std::size_t> ends;
      all.AppendLines(bytes, ends);
      EXPECT_TRUE(all.AtEnd());
      all.Close();
      ASSERT_EQ(ends, expectedEnds) << size << " round " << round;
      ASSERT_EQ(bytes, expected) << size << " round " << round;
    }
  }
}

TEST(TextWriterTest, WritesCrLfAndAppendsOverCtrlZ) {
  ScratchDir dir;
  TextWriter writer;
  writer.Create("out.txt");
  writer.WriteLine("one");
  writer.WriteLine();
  writer.Close();
  EXPECT_EQ(ReadFile("out.txt"), "one\r\n\r\n");

  WriteFile("z.txt", "old\r\n\x1a");
  writer.Append("z.txt");
  writer.WriteLine("new");
  writer.Close();
  EXPECT_EQ(ReadFile("z.txt"), "old\r\nnew\r\n");
}

TEST(ByteReaderTest, EveryByteIsDataAndReadingPastTheEndIs100) {
  ScratchDir dir;
  WriteFile("b.bin", std::string("\r\n\x1a", 3));
  ByteReader reader;
  reader.Open("b.bin");
  EXPECT_EQ(reader.ReadByte(), '\r');
  EXPECT_EQ(reader.ReadByte(), '\n');
  EXPECT_EQ(reader.ReadByte(), '\x1a');
  EXPECT_TRUE(reader.AtEnd());
  try {
    reader.ReadByte();
    FAIL() << "no error past the end";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), kReadPastEnd);
    EXPECT_STREQ(error.what(), "Runtime error 100 at read \"b.bin\": read past the end of the file.");
  }
  reader.Rewind();
  EXPECT_EQ(reader.ReadByte(), '\r');
}

TEST(DosFsTest, PathMapping) {
  if (!testing::kPosixHost)
    GTEST_SKIP() << testing::PosixOnly("C: as $HOME, spellings resolved by the kit");
  ScratchDir dir;
  testing::MakeDir("Games");
  WriteFile("Games/Club.PBN", "x");
  testing::SetEnv("KROKIT_DRIVE_D", dir.path().c_str());
  testing::SetEnv("HOME", (dir.path() + "/Games").c_str());
  testing::UnsetEnv("KROKIT_DRIVE_C");
  struct Case {
    std::string dos;
    std::string host;
  } cases[] = {
      {"games\\club.pbn", "Games/Club.PBN"},
      {"GAMES/CLUB.pbn", "Games/Club.PBN"},
      {"games\\new.pbn", "Games/new.pbn"},
      {"d:\\games\\club.pbn", dir.path() + "/Games/Club.PBN"},
      {"d:games\\club.pbn", dir.path() + "/Games/Club.PBN"},
      {"c:\\club.pbn", dir.path() + "/Games/Club.PBN"},
      {"missing\\x.pbn", "missing/x.pbn"},
      {"games\\", "Games/"},
  };
  for (const Case& c : cases) EXPECT_EQ(MapPath(c.dos), c.host) << c.dos;

  testing::SetEnv("KROKIT_DRIVE_C", dir.path().c_str());
  EXPECT_EQ(MapPath("c:\\extract.ini"), dir.path() + "/extract.ini");
  testing::SetEnv("KROKIT_DRIVE_C", "");
  EXPECT_EQ(MapPath("C:\\games"), dir.path() + "/Games/games");  // HOME again
  testing::UnsetEnv("KROKIT_DRIVE_C");
  testing::UnsetEnv("KROKIT_DRIVE_D");
  EXPECT_EQ(CodeOf([] { MapPath("q:\\x"); }), kPathNotFound);
  EXPECT_EQ(CodeOf([] { MapPath("d:\\x"); }), kPathNotFound);
}

// Windows: the drives are real ones; KROKIT_DRIVE_X still stands over them.
TEST(DosFsTest, DriveVariableOverRealDrives) {
  if (testing::kPosixHost) GTEST_SKIP() << "Windows only: POSIX has no drives of its own";
  ScratchDir dir;
  WriteFile("x.txt", "in q");
  testing::UnsetEnv("KROKIT_DRIVE_Q");
  EXPECT_EQ(MapPath("q:\\sub\\x.txt"), "Q:/sub/x.txt");
  testing::SetEnv("KROKIT_DRIVE_Q", dir.path().c_str());
  EXPECT_EQ(MapPath("q:\\x.txt"), dir.path() + "/x.txt");
  TextReader reader;
  reader.Open("Q:X.TXT");
  EXPECT_EQ(reader.ReadLine(), "in q");
  testing::UnsetEnv("KROKIT_DRIVE_Q");
}

TEST(DosFsTest, ArgumentDirectory) {
  EXPECT_EQ(ArgumentDirectory("c:\\games\\club.pbn"), "c:\\games\\");
  EXPECT_EQ(ArgumentDirectory("dir/sub/club.pbn"), "dir/sub/");
  EXPECT_EQ(ArgumentDirectory("a\\b/c.pbn"), "a\\b/");
  EXPECT_EQ(ArgumentDirectory("club.pbn"), "");
  EXPECT_EQ(ArgumentDirectory(""), "");
}

TEST(DosFsTest, NamesWithoutCase) {
  ScratchDir dir;
  WriteFile("Game.PBN", "old");
  EXPECT_TRUE(FileExists("game.pbn"));
  {
    TextWriter writer;
    writer.Create("GAME.pbn");
    writer.Write("new");
    writer.Close();
  }
  EXPECT_EQ(ReadFile("Game.PBN"), "new");
  EXPECT_EQ(testing::NamesIn("."), std::vector<std::string>{"Game.PBN"});
  WriteFile("def.tmp", "result");
  RenameFile("DEF.TMP", "gAmE.pBn");
  EXPECT_EQ(ReadFile("Game.PBN"), "result");
  EXPECT_FALSE(Exists("def.tmp"));
  EraseFile("GAME.PBN");
  EXPECT_FALSE(Exists("Game.PBN"));
  EXPECT_TRUE(SameFile("x", "x") == false);
  WriteFile("one.pbn", "1");
  WriteFile("two.pbn", "2");
  EXPECT_TRUE(SameFile("ONE.PBN", "one.pbn"));
  EXPECT_FALSE(SameFile("one.pbn", "two.pbn"));  // a stat of inode 0 would say so
}

// The lookup of the folder mapping and of a listing held for a run: the exact
// spelling first, else the first of the listing's order that differs only in case.
TEST(DosFsTest, NameIndexFindsAsTheFolderMappingFinds) {
  const NameIndex index({"GAME.txt", "Game.TXT", "game.txt", "other.txt"});
  const struct {
    const char* wanted;
    const char* found;
  } cases[] = {
      {"game.txt", "game.txt"}, {"Game.TXT", "Game.TXT"}, {"gAmE.tXt", "GAME.txt"},
      {"OTHER.TXT", "other.txt"}, {"games.txt", ""},     {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(index.Find(c.wanted), c.found) << c.wanted;
  if (!testing::kPosixHost) return;  // a folder there holds one of two such names
  ScratchDir dir;
  for (const char* name : {"Zeta.pbn", "zETA.pbn"}) WriteFile(name, name);
  EXPECT_EQ(ReadFile(MapPath("ZETA.PBN")), "Zeta.pbn");  // the listing sorts "Z" first
}

TEST(DosFsTest, ListingIsSortedFiltersAndAllowsTwoAtOnce) {
  ScratchDir dir;
  for (const char* name : {"b.pbn", "A.PBN", "c.Pbn", ".hidden.pbn", "game.txt", "a.pbnx"})
    WriteFile(name, "x");
  testing::MakeDir("dir.pbn");
  // Symbolic links need a privilege on Windows.
  std::vector<std::string> expected = {"A.PBN", "b.pbn", "c.Pbn"};
  if (testing::kPosixHost) {
    std::filesystem::create_symlink("b.pbn", "link.pbn");
    std::filesystem::create_directory_symlink("dir.pbn", "dirlink.pbn");
    expected.push_back("link.pbn");
  }
  std::vector<std::string> pbn = ListFiles("", "*.pbn");
  std::vector<std::string> txt = ListFiles("", "*.TXT");
  // a.pbnx too has a short name that Windows' own "*.pbn" would match.
  EXPECT_EQ(pbn, expected);
  EXPECT_EQ(txt, (std::vector<std::string>{"game.txt"}));
  EXPECT_TRUE(ListFiles("nowhere/", "*.pbn").empty());
  EXPECT_TRUE(WildcardMatch("g?me.*", "GAME.txt"));
  EXPECT_FALSE(WildcardMatch("*.pbn", "x.pbn.bak"));
}

TEST(DosFsTest, ReadOnlyByTheOwnerWriteBitEvenForRoot) {
  ScratchDir dir;
  WriteFile("ro.pbn", "data");
  chmod("ro.pbn", 0444);
  EXPECT_TRUE(IsReadOnly("ro.pbn"));
  EXPECT_FALSE(FileExists("ro.pbn"));
  ByteReader reader;
  reader.Open("ro.pbn");  // reading works
  EXPECT_EQ(reader.ReadByte(), 'd');
  EXPECT_EQ(CodeOf([] { ByteReader r; r.Open("ro.pbn", Access::kReadWrite); }), kAccessDenied);
  EXPECT_EQ(CodeOf([] { TextWriter w; w.Create("RO.pbn"); }), kAccessDenied);
  EXPECT_EQ(CodeOf([] { TextWriter w; w.Append("ro.pbn"); }), kAccessDenied);
  EXPECT_EQ(CodeOf([] { EraseFile("ro.pbn"); }), kAccessDenied);
  WriteFile("new.tmp", "x");
  EXPECT_EQ(CodeOf([] { RenameFile("new.tmp", "ro.pbn"); }), kAccessDenied);
  EXPECT_EQ(ReadFile("ro.pbn"), "data");
}

TEST(DosFsTest, ErrorCodes) {
  ScratchDir dir;
  testing::MakeDir("sub");
  WriteFile("file", "x");
  struct Case {
    const char* name;
    void (*operation)();
    int code;
  } cases[] = {
      {"missing file", [] { TextReader r; r.Open("none.txt"); }, kFileNotFound},
      {"missing dir", [] { TextReader r; r.Open("nodir\\none.txt"); }, kPathNotFound},
      {"file as dir", [] { TextReader r; r.Open("file\\x"); }, kPathNotFound},
      {"dir as file", [] { TextReader r; r.Open("sub"); }, kAccessDenied},
      {"create in missing dir", [] { TextWriter w; w.Create("nodir\\x"); }, kPathNotFound},
      {"erase missing", [] { EraseFile("none"); }, kFileNotFound},
      {"erase dir", [] { EraseFile("sub"); }, kAccessDenied},
      {"rename missing", [] { RenameFile("none", "other"); }, kFileNotFound},
      {"append missing", [] { TextWriter w; w.Append("none"); }, kFileNotFound},
      {"empty name", [] { TextReader r; r.Open(""); }, kFileNotFound},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeOf(c.operation), c.code) << c.name;
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists("sub"));
  EXPECT_FALSE(FileExists("none"));
  EXPECT_TRUE(FileExists("FILE"));
}

// A rename onto another file system gives code 5 with a reason the user can act on,
// not "access denied".
TEST(DosFsTest, RenameAcrossFileSystemsSaysSo) {
  if (!testing::kPosixHost) GTEST_SKIP() << testing::PosixOnly("a second file system in /dev/shm");
  ScratchDir dir;
  const std::string other = testing::FreshDirectory("/dev/shm", "krokit-files-");
  if (other.empty()) GTEST_SKIP() << "no /dev/shm";
  struct stat here, there;
  if (stat(".", &here) != 0 || stat(other.c_str(), &there) != 0 || here.st_dev == there.st_dev) {
    std::filesystem::remove(other);
    GTEST_SKIP() << "/dev/shm is on the file system of the scratch directory";
  }
  WriteFile("new.tmp", "x");
  std::string message;
  int code = 0;
  try {
    RenameFile("new.tmp", other + "/game.pbn");
  } catch (const RunError& error) {
    code = error.code();
    message = error.what();
  }
  std::filesystem::remove_all(other);
  EXPECT_EQ(code, kAccessDenied);
  EXPECT_NE(message.find(": on another file system, which a rename cannot reach"), std::string::npos)
      << message;
  EXPECT_EQ(ReadFile("new.tmp"), "x");
}

// A temporary file is made anew under its name: whatever stood there is gone, and
// nothing it pointed to is written; a directory or a read-only file stops the run.
// The replacement's temporary file is never one of the inputs, however many they are
// and in whatever letters they are named.
TEST(ByteWriterTest, ReplacementRefusesAnInputUnderItsTemporaryName) {
  ScratchDir dir;
  const std::string temporary = ReplacementNameFor("report.txt");
  WriteFile(temporary, "input");
  WriteFile("other.pbn", "other");
  std::string upper = temporary;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const std::vector<std::string>& inputs :
       {std::vector<std::string>{"other.pbn", temporary}, std::vector<std::string>{upper}}) {
    ByteWriter writer;
    try {
      writer.CreateReplacement("report.txt", inputs);
      ADD_FAILURE() << "the input " << inputs.back() << " was taken";
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), kAccessDenied);
    }
    EXPECT_EQ(ReadFile(temporary), "input");
  }
  ByteWriter writer;
  writer.CreateReplacement("report.txt", {"other.pbn"});
  writer.Write("new");
  writer.Commit();
  EXPECT_EQ(ReadFile("report.txt"), "new");
}

TEST(ByteWriterTest, TemporaryNeverWritesThroughWhatStandsUnderItsName) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    void (*plant)();
    int code;
    bool link;  // symbolic links need a privilege on Windows
  } cases[] = {
      {"nothing", [] {}, 0, false},
      {"a file of ours", [] { WriteFile("t.tmp", "old"); }, 0, false},
      {"a link to a file", [] { fs::create_symlink("victim", "t.tmp"); }, 0, true},
      {"a link to nowhere", [] { fs::create_symlink("made", "t.tmp"); }, 0, true},
      {"a link to a directory", [] { fs::create_directory_symlink("sub", "t.tmp"); }, 0, true},
      {"a directory", [] { testing::MakeDir("t.tmp"); }, kAccessDenied, false},
      {"a read-only file", [] { WriteFile("t.tmp", "old"); chmod("t.tmp", 0444); }, kAccessDenied,
       false},
  };
  for (const Case& c : cases) {
    if (c.link && !testing::kPosixHost) continue;
    ScratchDir dir;
    testing::MakeDir("sub");
    WriteFile("victim", "keep");
    c.plant();
    int code = 0;
    try {
      ByteWriter writer;
      writer.CreateTemporary("t.tmp");
      writer.Write("new");
      writer.Close();
    } catch (const RunError& error) {
      code = error.code();
    }
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(ReadFile("victim"), "keep") << c.name;
    EXPECT_FALSE(Exists("made")) << c.name;
    EXPECT_FALSE(Exists("sub/new")) << c.name;
    const fs::file_status entry = fs::symlink_status("t.tmp");
    ASSERT_TRUE(fs::exists(entry)) << c.name;
    if (code == 0) {
      EXPECT_TRUE(fs::is_regular_file(entry)) << c.name;
      EXPECT_EQ(ReadFile("t.tmp"), "new") << c.name;
    }
  }
}

// Each piece written through lands after what the other writer put there meanwhile.
TEST(TextWriterTest, TwoAppendingWritersKeepEveryPieceWrittenThrough) {
  ScratchDir dir;
  WriteFile("coll.pbn", "old\r\n\x1a");
  TextWriter first, second;
  first.Append("coll.pbn");
  second.Append("coll.pbn");
  first.WriteLine("a1");
  first.WriteThrough();
  EXPECT_EQ(ReadFile("coll.pbn"), "old\r\na1\r\n");
  second.WriteLine("b1");
  second.WriteThrough();
  first.WriteLine("a2");
  first.Close();
  second.Close();
  EXPECT_EQ(ReadFile("coll.pbn"), "old\r\na1\r\nb1\r\na2\r\n");
}

TEST(ByteWriterTest, FullDiskIs101) {
  if (!testing::kPosixHost) GTEST_SKIP() << testing::PosixOnly("a file size limit");
  ScratchDir dir;
  WriteFile("full.out", "");
  testing::FileSizeLimit full(0);
  ByteWriter writer;
  writer.Append("full.out");
  writer.Write("data");
  try {
    writer.Close();
    FAIL() << "no error on a full disk";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), kWriteFailed);
  }
}

// A file of several write chunks: every byte arrives in order, and a full disk
// still stops the run with 101, at the latest at Close.
TEST(ByteWriterTest, LargeFilesWrittenWhole) {
  ScratchDir dir;
  std::string expected;
  {
    ByteWriter writer;
    writer.Create("big.out");
    for (int i = 0; expected.size() < (3u << 20); ++i) {
      const std::string piece = std::to_string(i) + std::string(static_cast<std::size_t>(i % 700), 'x') + "\r\n";
      writer.Write(piece);
      expected += piece;
    }
    writer.Close();
  }
  EXPECT_EQ(ReadFile("big.out"), expected);

  if (!testing::kPosixHost) GTEST_SKIP() << testing::PosixOnly("a file size limit");
  WriteFile("full.out", "");
  testing::FileSizeLimit full(1 << 20);
  ByteWriter writer;
  writer.Append("full.out");
  try {
    for (int i = 0; i < 64; ++i) writer.Write(std::string(1 << 16, 'y'));
    writer.Close();
    FAIL() << "no error on a full disk";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), kWriteFailed);
  }
  // An append is one piece: what went out before the disk filled is taken back.
  EXPECT_EQ(ReadFile("full.out"), "");
}

// An append is one piece: a failed write, or a writer that goes without Close,
// leaves the file as it was, a Ctrl-Z it wrote over included.
TEST(ByteWriterTest, AppendFailedOrNeverClosedIsCutBack) {
  ScratchDir dir;
  WriteFile("coll.pbn", "old\r\n\x1a");
  {
    TextWriter writer;
    writer.Append("coll.pbn");
    writer.WriteLine("half");
    writer.WriteThrough();
    EXPECT_EQ(ReadFile("coll.pbn"), "old\r\nhalf\r\n");
  }
  EXPECT_EQ(ReadFile("coll.pbn"), "old\r\n\x1a");
  if (!testing::kPosixHost) GTEST_SKIP() << testing::PosixOnly("a file size limit");
  testing::FileSizeLimit full(10);
  TextWriter writer;
  writer.Append("coll.pbn");
  writer.WriteLine("more than fits");
  try {
    writer.Close();
    FAIL() << "no error on a full disk";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), kWriteFailed);
  }
  EXPECT_EQ(ReadFile("coll.pbn"), "old\r\n\x1a");
}

// A collection is made only where nothing at all stands under its name.
TEST(TextWriterTest, CreateNewOnlyWhereNothingStands) {
  ScratchDir dir;
  WriteFile("old.pbn", "kept\r\n");
  testing::MakeDir("sub");
  for (const char* name : {"old.pbn", "OLD.PBN", "sub"}) {
    try {
      TextWriter writer;
      writer.CreateNew(name);
      ADD_FAILURE() << name << " made anew";
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), kAccessDenied) << name;
    }
  }
  if (testing::kPosixHost && testing::LinkTo("gone.pbn", "dangling.pbn")) {
    EXPECT_EQ(CodeOf([] { TextWriter w; w.CreateNew("dangling.pbn"); }), kAccessDenied);
    EXPECT_FALSE(Exists("gone.pbn"));
  }
  EXPECT_EQ(ReadFile("old.pbn"), "kept\r\n");
  TextWriter made;
  made.CreateNew("new.pbn");
  made.Close();
  EXPECT_EQ(ReadFile("new.pbn"), "");
}

// A file of many buffers: the bytes come in order, a rewind starts again from the
// first, and what is appended after the end was met is read as it then stands.
TEST(ByteReaderTest, LargeFilesReadWhole) {
  ScratchDir dir;
  std::string bytes;
  unsigned seed = 99;
  while (bytes.size() < (3u << 20) + 12345) {
    seed = seed * 1103515245 + 12345;
    bytes.push_back(static_cast<char>(seed >> 16));
  }
  WriteFile("big.bin", bytes);
  ByteReader reader;
  reader.Open("big.bin");
  std::string first;
  while (first.size() < 1500000) first.push_back(reader.ReadByte());
  EXPECT_EQ(first, bytes.substr(0, first.size()));
  reader.Rewind();
  std::string whole;
  for (std::string_view run = reader.Buffered(); !run.empty(); run = reader.Buffered()) {
    whole.append(run.substr(0, 1000));
    reader.Skip(std::min<std::size_t>(run.size(), 1000));
  }
  EXPECT_EQ(whole, bytes);
  EXPECT_TRUE(reader.AtEnd());
  {
    ByteWriter more;
    more.Append("big.bin");
    more.Write("tail");
    more.Close();
  }
  std::string tail;
  char c = 0;
  while (reader.Next(c)) tail.push_back(c);
  EXPECT_EQ(tail, "tail");
  reader.Close();
}

// A file made again under its name keeps the permissions it had, whatever the
// umask lets through; a new one gets what the umask leaves of rw for all.
TEST(ByteWriterTest, CreateKeepsTheModeOfTheFileItReplaces) {
  if (!testing::kPosixHost) GTEST_SKIP() << testing::PosixOnly("permission bits and the umask");
  ScratchDir dir;
  const mode_t mask = umask(022);
  for (const mode_t mode : {mode_t{0666}, mode_t{0640}, mode_t{0600}}) {
    WriteFile("kept.tmp", "old");
    chmod("kept.tmp", mode);
    ByteWriter writer;
    writer.Create("kept.tmp");
    writer.Write("new");
    writer.Close();
    struct stat info;
    ASSERT_EQ(stat("kept.tmp", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
    EXPECT_EQ(ReadFile("kept.tmp"), "new");
  }
  ByteWriter fresh;
  fresh.Create("fresh.tmp");
  fresh.Close();
  struct stat info;
  ASSERT_EQ(stat("fresh.tmp", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, mode_t{0644});
  umask(mask);
}

// The lines as the rules cut them, one after the other, from `bytes`: the reference
// TextReader is held to.
std::vector<Text> LinesByTheRules(const std::string& bytes, std::vector<long long>& starts) {
  std::vector<Text> lines;
  std::size_t at = 0;
  while (at < bytes.size() && bytes[at] != '\x1a') {
    starts.push_back(static_cast<long long>(at));
    Text line;
    while (at < bytes.size() && bytes[at] != '\r' && bytes[at] != '\n' && bytes[at] != '\x1a') {
      if (line.size() < 255) line += bytes[at];
      ++at;
    }
    if (at < bytes.size() && bytes[at] != '\x1a') {
      if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
      ++at;
    }
    lines.push_back(line);
  }
  return lines;
}

// TextReader against the rules, line by line, all lines at once, and after going
// back to lines in no order; a line is clean only where its bytes are its text and CR LF.
TEST(TextReaderTest, LinesAsTheRulesCutThemAndBackToAnyLine) {
  ScratchDir dir;
  std::mt19937 random(12);
  const std::string pieces[] = {"\r", "\n", "\r\n", "\x1a", "{", "}", "Event", "Board"};
  for (int round = 0; round < 20; ++round) {
    std::string bytes;
    // Some files larger than the buffer, with lines of every length across its edge.
    const std::size_t size = round % 4 == 0 ? 400000 : random() % 2000;
    while (bytes.size() < size) {
      if (random() % 4 == 0)
        bytes += pieces[random() % std::size(pieces)];
      else
        bytes += std::string(random() % (round % 2 == 0 ? 40 : 600), 'a' + random() % 3);
    }
    // A Ctrl-Z ends the file: keep it rare so that most of the bytes are read.
    for (char& c : bytes)
      if (c == '\x1a' && random() % 50 != 0) c = 'z';
    WriteFile("f.txt", bytes);
    std::vector<long long> starts;
    const std::vector<Text> expected = LinesByTheRules(bytes, starts);
    TextReader reader;
    reader.Open("f.txt");
    for (std::size_t n = 0; n < expected.size(); ++n) {
      ASSERT_FALSE(reader.AtEnd()) << round << " line " << n;
      ASSERT_EQ(reader.Offset(), starts[n]) << round << " line " << n;
      ASSERT_EQ(reader.ReadLine(), expected[n]) << round << " line " << n;
      const std::size_t end = n + 1 < starts.size() ? static_cast<std::size_t>(starts[n + 1]) : bytes.size();
      const std::string_view stands = std::string_view(bytes).substr(starts[n], end - starts[n]);
      const bool clean = std::string(stands) == expected[n] + "\r\n";
      ASSERT_EQ(CleanLineCount(stands), clean ? 1 : kNotCleanLines) << round << " line " << n;
    }
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.ReadLine(), "");
    std::string asWritten;
    for (const Text& line : expected) asWritten += line + "\r\n";
    EXPECT_EQ(CleanLineCount(bytes), asWritten == bytes ? expected.size() : kNotCleanLines) << round;
    // The same lines as written: clean, every one.
    EXPECT_EQ(CleanLineCount(asWritten), expected.size()) << round;
    // All of them at once, as a listing is held.
    TextReader whole;
    whole.Open("f.txt");
    Text held;
    std::vector<std::size_t> ends;
    whole.AppendLines(held, ends);
    ASSERT_EQ(ends.size(), expected.size()) << round;
    for (std::size_t n = 0, start = 0; n < expected.size(); start = ends[n++])
      ASSERT_EQ(held.substr(start, ends[n] - start), expected[n]) << round << " held line " << n;
    for (int n = 0; n < 50 && !expected.empty(); ++n) {
      const std::size_t at = random() % expected.size();
      reader.Seek(starts[at]);
      ASSERT_EQ(reader.ReadLine(), expected[at]) << round << " back to line " << at;
    }
  }
}

// Offsets are 64 bits wide (off_t of the C runtime on Windows is 32): a file with a
// byte past 4 GiB, most of it a hole, has its size and reads there.
TEST(HostFileTest, OffsetsPast4GiB) {
  ScratchDir dir;
  const long long far = (5LL << 30) + 7;
  {
    HostFile file = OpenFile("far.bin", Access::kCreate, "create");
    ASSERT_TRUE(file.Seek(far));
    ASSERT_TRUE(file.Write("z"));
    EXPECT_EQ(file.Size(), far + 1);
    ASSERT_TRUE(file.Close());
  }
  HostFile file = OpenFile("far.bin", Access::kRead, "open");
  char c = 0;
  EXPECT_EQ(file.ReadAt(far, &c, 1), 1);
  EXPECT_EQ(c, 'z');
  EXPECT_EQ(file.ReadAt(far + 1, &c, 1), 0);
  EXPECT_EQ(file.Read(&c, 1), 1);  // the offset stayed at the start
  EXPECT_EQ(c, '\0');
}

}  // namespace
}  // namespace krokit
