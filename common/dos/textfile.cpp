#include "common/dos/textfile.h"

#include <algorithm>

namespace krokit {

namespace {

// The first CR, LF or Ctrl-Z of `run`, or its size.
std::size_t LineEndIn(std::string_view run) {
  std::size_t at = 0;
  while (at < run.size() && run[at] != '\r' && run[at] != '\n' && run[at] != kCtrlZ) ++at;
  return at;
}

// The stops of one run of bytes (CR, LF, Ctrl-Z), found from a position on: each
// of the three is looked for once and kept until that position passes it, so a
// run of many lines is searched once for each.
class StopFinder {
 public:
  explicit StopFinder(std::string_view run)
      : run_(run), cr_(Find('\r', 0)), lf_(Find('\n', 0)), ctrlZ_(Find(kCtrlZ, 0)) {}
  // The first stop at or after `at`, or the run's size.
  std::size_t From(std::size_t at) {
    return std::min({Next(cr_, '\r', at), Next(lf_, '\n', at), Next(ctrlZ_, kCtrlZ, at)});
  }

 private:
  std::size_t Find(char stop, std::size_t at) const {
    const std::size_t next = run_.find(stop, at);
    return next == std::string_view::npos ? run_.size() : next;
  }
  std::size_t Next(std::size_t& found, char stop, std::size_t at) {
    if (found < at) found = Find(stop, at);
    return found;
  }
  std::string_view run_;
  std::size_t cr_, lf_, ctrlZ_;
};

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
  for (;;) {
    const std::string_view run = file_.Buffered();
    if (run.empty() || run[0] == kCtrlZ) return;
    StopFinder stops(run);
    std::size_t at = 0;
    // The lines that end inside the run, a CR's next byte in it too.
    for (;;) {
      const std::size_t stop = stops.From(at);
      if (stop == run.size() || (run[stop] == '\r' && stop + 1 == run.size())) break;
      Append(bytes, run.substr(at, stop - at), bytes.size() + kMaxText);
      ends.push_back(bytes.size());
      if (run[stop] == kCtrlZ) {
        file_.Skip(stop);
        return;
      }
      at = stop + 1;
      if (run[stop] == '\r' && run[at] == '\n') ++at;
      if (at == run.size() || run[at] == kCtrlZ) break;
    }
    file_.Skip(at);
    if (at < run.size() && run[at] == kCtrlZ) return;
    // A line that runs past the run, read by itself.
    if (at < run.size()) {
      AppendLine(bytes);
      ends.push_back(bytes.size());
    }
  }
}

void TextReader::AppendLine(Text& line) {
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
      file_.Skip(at);
      return;
    }
    file_.Skip(at + 1);
    char after = 0;
    if (run[at] == '\r' && file_.Peek(after) && after == '\n') file_.Skip(1);
    return;
  }
}

bool OnlyEndBytesFollow(TextReader& reader) {
  static constexpr std::string_view kEndBytes = "\x1a\r\n \t";
  static_assert(kEndBytes[0] == kCtrlZ);
  for (std::string_view rest = reader.Ahead(1 << 16); !rest.empty(); rest = reader.Ahead(1 << 16)) {
    if (rest.find_first_not_of(kEndBytes) != std::string_view::npos) return false;
    reader.Seek(reader.Offset() + static_cast<long long>(rest.size()));
  }
  return true;
}

std::size_t CleanLineCount(std::string_view bytes) {
  std::size_t lines = 0, lineStart = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char c = bytes[at];
    // Letters, digits and blanks stand above every byte that ends a line.
    if (static_cast<unsigned char>(c) > static_cast<unsigned char>(kCtrlZ)) continue;
    if (c == kCtrlZ) return kNotCleanLines;
    if (c == '\r') {
      if (at + 1 >= bytes.size() || bytes[at + 1] != '\n' || at - lineStart > kMaxText)
        return kNotCleanLines;
      ++lines;
      lineStart = ++at + 1;
    } else if (c == '\n') {
      return kNotCleanLines;  // an LF after no CR
    }
  }
  return lineStart == bytes.size() ? lines : kNotCleanLines;
}

}  // namespace krokit
