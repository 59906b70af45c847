// The mergeboards reading in-process: the input's parts (cut at bytes 0) are the
// input file and another PBN file of its folder.
// - The commentary rule on the other file's bytes as lines: DropCommentary keeps
//   what the rule line by line keeps.
// - The other file indexed once, the game text of each of boards 0 to 3 fetched
//   from it with its own commentary; on small inputs the very text the described
//   search from the file's start gives (tests/oracle).
// - The input's check of dropped games as the merge reads it; on small inputs the
//   same verdict as the input read once more by the merge's rule.
#include <string>

#include "common/base/runerror.h"
#include "fuzz/fuzz_support.h"
#include "mergeboards/run.h"
#include "tests/oracle/mergeboards_oracle.h"

namespace {

using krokit::mergeboards::Board;
using krokit::mergeboards::MergeBoardsRun;

void CheckCommentaryRule(std::string_view bytes) {
  bool flag = false;
  std::string kept;
  krokit::mergeboards::DropCommentary(bytes, flag, [&kept](std::string_view run) { kept += run; });
  bool ruleFlag = false;
  std::string ruleKept;
  for (std::size_t at = 0; at < bytes.size() || (at == 0 && bytes.empty());) {
    const std::size_t lf = bytes.find('\n', at);
    const std::size_t end = lf == std::string_view::npos ? bytes.size() : lf + 1;
    const std::string_view line = bytes.substr(at, end - at);
    if (line.find('{') != std::string_view::npos) ruleFlag = true;
    if (!ruleFlag) ruleKept += line;
    if (line.find('}') != std::string_view::npos) ruleFlag = false;
    if (end == at) break;
    at = end;
  }
  if (kept != ruleKept || flag != ruleFlag) std::abort();
}

// The text of `board` in "other.pbn" as the merge fetches it, into `copy`; false
// without one.
bool Fetched(krokit::TextReader& file, krokit::mergeboards::TextIndex& index, Board board,
             krokit::TextWriter& copy) {
  using krokit::mergeboards::TextIndex;
  const std::size_t found = index.Find(file, board);
  if (found == TextIndex::kNoText) return false;
  krokit::mergeboards::CopyGameText(file, index.OffsetOf(found), index.EndOf(found), index.IsClean(found),
                                    krokit::mergeboards::FlagAfter(index.EffectBefore(found), false), copy);
  return true;
}

// The fetches into one file; on small inputs each into a file of its own, which
// the described search must give again.
void CheckFetches(bool small) {
  krokit::TextReader file;
  file.Open("other.pbn");
  krokit::mergeboards::TextIndex index;
  krokit::TextWriter all;
  if (!small) all.Create("mine.tmp");
  for (Board board = 0; board <= 3; ++board) {
    if (!small) {
      Fetched(file, index, board, all);
      continue;
    }
    krokit::TextWriter copy;
    copy.Create("mine.tmp");
    const bool found = Fetched(file, index, board, copy);
    copy.Close();
    const std::string mine = krokit::fuzz::ReadWhole("mine.tmp");
    MergeBoardsRun described;
    described.fetchedName = "tmp2.tmp";
    described.inCommentary = false;
    const bool seen = krokit::oracle::SeekBoard(described, "other.pbn", board, krokit::mergeboards::FetchMode::kInsert);
    if (seen != found || (found && krokit::fuzz::ReadWhole("tmp2.tmp") != mine)) std::abort();
  }
  if (all.IsOpen()) all.Close();
}

// The verdict on the input: empty, or the message of the stop.
std::string Verdict(MergeBoardsRun& state, bool described) {
  try {
    if (described)
      krokit::oracle::RefuseDroppedGamesByRereading(state);
    else
      krokit::mergeboards::RefuseDroppedGames(state);
  } catch (const krokit::RunError& error) {
    if (error.code() != krokit::kRunStopped) std::abort();
    return error.what();
  }
  return std::string();
}

// The input read as the merge reads it: its header (through the first event
// line, or before the first Board line of a Board-begun input), then game text
// after game text.
void CheckInput(bool small) {
  using krokit::mergeboards::GameStart;
  MergeBoardsRun state;
  state.firstArgument = "game.pbn";
  state.resultName = "def.tmp";
  state.input.Open("game.pbn");
  const GameStart start = krokit::mergeboards::GameStartOf(state.input);
  state.inputStart = start == GameStart::kNone ? GameStart::kEvent : start;
  state.input.Rewind();
  if (state.inputStart == GameStart::kBoard) {
    while (!state.input.AtEnd()) {
      const long long at = state.input.Offset();
      if (krokit::mergeboards::IsBoardLine(state.input.ReadLine())) {
        state.input.Seek(at);
        break;
      }
      ++state.reading.lines;
    }
  } else {
    krokit::Text line;
    do {
      if (!state.input.AtEnd()) ++state.reading.lines;
      line = state.input.ReadLine();
    } while (!krokit::mergeboards::IsEventLine(line) && !state.input.AtEnd());
  }
  while (!state.input.AtEnd()) {
    const krokit::mergeboards::GameText text =
        krokit::mergeboards::ScanGameText(state.input, state.inputStart, false);
    krokit::mergeboards::ReadInputText(state, text);
    state.input.Seek(text.end);
  }
  krokit::mergeboards::ReadInputEnd(state);
  state.input.Close();
  const std::string mine = Verdict(state, false);
  if (small && mine != Verdict(state, true)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krokit::fuzz::EnterScratch();
  static krokit::fuzz::KeptInput inputFile("game.pbn"), otherFile("other.pbn");
  const auto parts = krokit::fuzz::Parts(data, size, 2);
  inputFile.Write(parts[0]);
  otherFile.Write(parts[1]);
  krokit::fuzz::NoFileLeftOpen closed;
  CheckCommentaryRule(parts[1]);
  const bool small = size <= krokit::fuzz::kOracleSize;
  CheckFetches(small);
  CheckInput(small);
  return 0;
}
