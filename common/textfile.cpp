#include "common/textfile.h"

#include <vector>

namespace krokit {

namespace {

constexpr char kCtrlZ = 26;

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

void TextReader::AppendLines(Text& bytes, std::vector<std::size_t>& ends) {
  static const ByteSet kStops("\r\n\x1a");
  for (;;) {
    const std::string_view run = file_.Buffered();
    if (run.empty() || run[0] == kCtrlZ) return;
    const char* data = run.data();
    const std::size_t size = run.size();
    std::size_t at = 0;
    // The lines that end inside the run, a CR's next byte too.
    for (;;) {
      const std::size_t stop = FindAny(data, at, size, kStops);
      if (stop == size || (data[stop] == '\r' && stop + 1 == size)) break;
      Append(bytes, run.substr(at, stop - at), bytes.size() + kMaxText);
      ends.push_back(bytes.size());
      if (data[stop] == kCtrlZ) {
        file_.Skip(stop);
        return;
      }
      at = stop + 1;
      if (data[stop] == '\r' && data[at] == '\n') ++at;
      if (at == size || data[at] == kCtrlZ) break;
    }
    file_.Skip(at);
    if (at < size && data[at] == kCtrlZ) return;
    // A line that runs past the run, read the slow way.
    if (at < size) {
      AppendLine(bytes);
      ends.push_back(bytes.size());
    }
  }
}

void TextReader::AppendLine(Text& bytes) {
  // The bytes that end a line or the file; everything before one is the line's.
  static const ByteSet kStops("\r\n\x1a");
  const std::size_t limit = bytes.size() + kMaxText;
  for (;;) {
    const std::string_view run = file_.Buffered();
    if (run.empty()) return;
    const std::size_t at = FindAny(run.data(), 0, run.size(), kStops);
    Append(bytes, run.substr(0, at), limit);
    if (at == run.size()) {
      file_.Skip(at);
      continue;
    }
    const char stop = run[at];
    if (stop == kCtrlZ) {
      file_.Skip(at);
      return;
    }
    file_.Skip(at + 1);
    char after = 0;
    if (stop == '\r' && file_.Peek(after) && after == '\n') file_.Skip(1);
    return;
  }
}

}  // namespace krokit
