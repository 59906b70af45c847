#include <optional>

#include "common/runerror.h"
#include "merge.h"

namespace krokit::mergeboards {

namespace {

constexpr char kCtrlZ = 26;

struct Dropping {
  long long line;  // from 1
  const char* why;
};

// What follows a Ctrl-Z that ends the reading: nothing is lost when it holds only
// line ends, blanks and further Ctrl-Zs (a file ended the DOS way).
bool OnlyEndBytesFollow(TextReader& input) {
  for (std::string_view rest = input.Ahead(1 << 16); !rest.empty(); rest = input.Ahead(1 << 16)) {
    if (rest.find_first_not_of("\x1a\r\n \t") != std::string_view::npos) return false;
    input.Seek(input.Offset() + static_cast<long long>(rest.size()));
  }
  return true;
}

// Reads the input by the merge's own rule: its header copied whole through the
// first event line, then every line holding "{" setting the commentary flag and
// every line holding "}" clearing it after it. Where that rule drops the rest of
// the file, the line it begins at.
std::optional<Dropping> FindDropping(const std::string& name) {
  TextReader input;
  input.Open(name);
  long long line = 0;
  bool header = true;
  bool inCommentary = false;
  long long opened = 0;  // the line that set the flag
  while (!input.AtEnd()) {
    const Text text = input.ReadLine();
    ++line;
    if (header) {
      header = !IsEventLine(text);
      continue;
    }
    if (!inCommentary && Holds(text, "{")) {
      inCommentary = true;
      opened = line;
    }
    if (Holds(text, "}")) inCommentary = false;
  }
  const bool stoppedEarly = input.Offset() < input.Size() && !OnlyEndBytesFollow(input);
  if (inCommentary) return Dropping{opened, "a \"{\" that no later \"}\" closes"};
  if (stoppedEarly) return Dropping{line + 1, "a Ctrl-Z before the end of the file"};
  return std::nullopt;
}

}  // namespace

void RefuseDroppedGames(const MergeState& state) {
  const std::optional<Dropping> dropping = FindDropping(state.firstArgument);
  if (!dropping) return;
  throw RunError(kDroppedGames, "mergeboards: " + state.firstArgument + " line " +
                                    std::to_string(dropping->line) + ": " + dropping->why +
                                    " would drop the games after it; the file is left as it "
                                    "was, the merge in " + state.resultName + ".");
}

}  // namespace krokit::mergeboards
