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
  char c = 0;
  while (file_.Peek(c) && c != kCtrlZ) {
    file_.ReadByte();
    if (c == '\r') {
      char after = 0;
      if (file_.Peek(after) && after == '\n') file_.ReadByte();
      break;
    }
    if (c == '\n') break;
    Append(line, c);
  }
  return line;
}

}  // namespace krokit
