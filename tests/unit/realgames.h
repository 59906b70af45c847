#pragma once
// The games of a real PBN file read here on their own, for the tests to hold the
// line-reading programs to: lines end at CR LF, LF or CR; a game begins at a line
// that holds `[Event "` or, in a file with no such line, `[Board "` (the merge's
// own `[Event"#"]` counts too).

#include <cstdlib>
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

inline bool HoldsOpening(const std::string& line, const std::string& name) {
  return line.find("[" + name + " \"") != std::string::npos ||
         line.find("[" + name + "\"") != std::string::npos;
}

// The number in a game's first Board tag, leading zeros read away; -1 without one.
inline long BoardOf(const std::vector<std::string>& game) {
  for (const std::string& line : game) {
    const std::size_t at = line.find("[Board \"");
    if (at != std::string::npos) return std::strtol(line.c_str() + at + 8, nullptr, 10);
  }
  return -1;
}

struct RealGames {
  std::string opening;                          // "Event" or "Board"
  std::vector<std::string> header;              // the lines before the first game
  std::vector<std::vector<std::string>> games;  // each from the line that begins it
};

inline RealGames GamesOf(const std::string& bytes) {
  RealGames read;
  const std::vector<std::string> lines = SplitLines(bytes);
  read.opening = "Board";
  for (const std::string& line : lines)
    if (HoldsOpening(line, "Event")) read.opening = "Event";
  for (const std::string& line : lines) {
    if (HoldsOpening(line, read.opening)) read.games.emplace_back();
    (read.games.empty() ? read.header : read.games.back()).push_back(line);
  }
  return read;
}

}  // namespace krokit::testing
