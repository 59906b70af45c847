#pragma once
// The games of a real PBN file read here on their own, for the tests to hold the
// line-reading programs to: lines end at CR LF, LF or CR; a game begins at a line
// that holds `[Event "` or, in a file with no such line, `[Board "`.

#include <string>
#include <vector>

namespace krokit::testing {

inline std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

struct RealGames {
  std::string opening;                          // `[Event "` or `[Board "`
  std::vector<std::string> header;              // the lines before the first game
  std::vector<std::vector<std::string>> games;  // each from the line that begins it
};

inline RealGames GamesOf(const std::string& bytes) {
  RealGames read;
  const std::vector<std::string> lines = SplitLines(bytes);
  read.opening = "[Board \"";
  for (const std::string& line : lines)
    if (line.find("[Event \"") != std::string::npos) read.opening = "[Event \"";
  for (const std::string& line : lines) {
    if (line.find(read.opening) != std::string::npos) read.games.emplace_back();
    (read.games.empty() ? read.header : read.games.back()).push_back(line);
  }
  return read;
}

}  // namespace krokit::testing
