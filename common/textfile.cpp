/*
 * Splits a byte source into lines, each ended by CR, LF or CR LF, with Ctrl-Z ending the whole
 * text. The reading methods all go through AppendLine, while AreCleanLines checks a block of bytes
 * without reading from the source.
 */
#include "common/textfile.h"

#include <algorithm>
#include <cstring>

namespace krokit {

namespace {

// The first CR, LF or Ctrl-Z of `run`, or its size.
std::size_t LineEndIn(std::string_view run) {
  std::size_t at = 0;
  while (at < run.size() && run[at] != '\r' && run[at] != '\n' && run[at] != kCtrlZ) ++at;
  return at;
}

}  // namespace

bool TextReader::AtEnd() {
  char next = 0;
  return !file_.Peek(next) || next == kCtrlZ;
}

Text TextReader::ReadLine() {
  Text line;
  AppendLine(line);
  return line;
}

// Line ends are not stored, so `ends` alone separates the lines: ab, an empty line and c give abc
// with ends 2, 2, 3.
void TextReader::AppendLines(Text& bytes, std::vector<std::size_t>& ends) {
  while (!AtEnd()) {
    AppendLine(bytes);
    ends.push_back(bytes.size());
  }
}

void TextReader::AppendLine(Text& line) {
  // Counted from the present size, so each line gets its own kMaxText in a shared buffer.
  const std::size_t limit = line.size() + kMaxText;
  for (;;) {
    const std::string_view run = file_.Buffered();
    if (run.empty()) return;
    const std::size_t at = LineEndIn(run);
    Append(line, run.substr(0, at), limit);
    if (at == run.size()) {
      file_.Skip(at);
      continue;
    }
    if (run[at] == kCtrlZ) {
      // Ctrl-Z itself is not taken, which keeps AtEnd true from here on.
      file_.Skip(at);
      return;
    }
    file_.Skip(at + 1);
    char after = 0;
    if (run[at] == '\r' && file_.Peek(after) && after == '\n') file_.Skip(1);
    return;
  }
}

bool AreCleanLines(std::string_view bytes) {
  if (std::memchr(bytes.data(), kCtrlZ, bytes.size()) != nullptr) return false;
  std::size_t lines = 0, start = 0;
  for (std::size_t lf = bytes.find('\n'); lf != std::string_view::npos; lf = bytes.find('\n', start)) {
    // Testing lf == start first keeps lf - 1 within the current line.
    if (lf == start || bytes[lf - 1] != '\r' || lf - 1 - start > kMaxText) return false;
    ++lines;
    start = lf + 1;
  }
  // Every LF after a CR and no other CR: none stands alone.
  return start == bytes.size() &&
         static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r')) == lines;
}

}  // namespace krokit
