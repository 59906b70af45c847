#include "common/textfile.h"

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
