#include <string>
#include <vector>

#include "common/dos/dosfs.h"
#include "common/dos/program.h"
#include "common/dos/textfile.h"
#include "mergeboards/run.h"

namespace krokit::mergeboards {

namespace {

// The value of a tag line `[NAME "value"]`; empty when the line is no such tag.
std::string TagValue(std::string_view line, std::string_view opening) {
  if (line.substr(0, opening.size()) != opening) return std::string();
  const std::string_view rest = line.substr(opening.size());
  return std::string(rest.substr(0, rest.find('"')));
}

constexpr std::string_view kBoardOpening = "[Board \"";
constexpr std::string_view kSouthOpening = "[South \"";

// The players of the file's first board: the South tags met before a Board tag
// names another board than the first one.
std::vector<std::string> FirstBoardPlayers(const std::string& name, std::string& board) {
  std::vector<std::string> players;
  TextReader file;
  file.Open(name);
  board.clear();
  while (!file.AtEnd()) {
    const Text line = file.ReadLine();
    const std::string boardValue = TagValue(line, kBoardOpening);
    if (!boardValue.empty()) {
      if (!board.empty() && boardValue != board) break;
      board = boardValue;
    }
    const std::string south = TagValue(line, kSouthOpening);
    if (!south.empty()) players.push_back(south);
  }
  return players;
}

// A table's file names its one player in the South tag of its first game.
std::string FirstPlayer(const std::string& name) {
  TextReader file;
  file.Open(name);
  while (!file.AtEnd()) {
    const std::string south = TagValue(file.ReadLine(), kSouthOpening);
    if (!south.empty()) return south;
  }
  return std::string();
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& held : names)
    if (held == name) return true;
  return false;
}

}  // namespace

void NoteBeforeMerge(const MergeBoardsRun& state) {
  if (state.inputStart == GameStart::kBoard && state.inputHoldsGames)
    Note(state.firstArgument + ": no Event tags; its games begin at its Board tags");
  const std::vector<std::string> others = OtherPbnFiles(state);
  if (others.empty()) {
    Note("no other *.pbn file beside " + state.firstArgument +
         ": nothing to merge, the file stays as it is");
    return;
  }
  std::string board;
  const std::vector<std::string> inputPlayers = FirstBoardPlayers(state.firstArgument, board);
  std::string found;
  for (const std::string& other : others) {
    const std::string player = FirstPlayer(other);
    if (!player.empty() && Contains(inputPlayers, player))
      found += (found.empty() ? "" : ", ") + player + " (" + other + ")";
  }
  if (!found.empty())
    Note(state.firstArgument + ": board " + board + " holds games of " + found +
         " already: merged before? Their games are added once more");
}

}  // namespace krokit::mergeboards
