#include "common/dos/console.h"

#include <cstdio>

#include "common/host/consolehost.h"
#include "common/base/numbers.h"
#include "common/base/runerror.h"

namespace krokit {

namespace {

std::string EditLine(bool* endOfInput) {
  host::RawInput raw;
  std::string line;
  for (;;) {
    const host::TypedKey key = host::ReadTypedKey();
    if (key.kind == host::TypedKey::kEnd ||
        (key.kind == host::TypedKey::kEndOfText && line.empty())) {
      if (endOfInput) *endOfInput = true;
      break;
    }
    if (key.kind == host::TypedKey::kEnter) break;
    if (key.kind == host::TypedKey::kErase) {
      if (!line.empty()) {
        line.pop_back();
        Write("\b \b");
      }
    } else if (key.kind == host::TypedKey::kClear) {
      for (std::size_t i = 0; i < line.size(); ++i) Write("\b \b");
      line.clear();
    } else if (key.kind == host::TypedKey::kCharacter &&
               static_cast<unsigned char>(key.character) >= ' ' && line.size() < kMaxTypedLine) {
      line.push_back(key.character);
      Write(std::string_view(&key.character, 1));
    }
    FlushConsole();
  }
  Write("\n");
  FlushConsole();
  return line;
}

std::string PlainLine(bool* endOfInput) {
  std::string line;
  char c = 0;
  bool any = false;
  while (host::ReadByte(c)) {
    any = true;
    if (c == '\n') break;
    if (c != '\r' && line.size() < kMaxTypedLine) line.push_back(c);
  }
  if (!any && endOfInput) *endOfInput = true;
  return line;
}

}  // namespace

void ClearScreen() {
  if (host::StdoutIsTerminal()) host::ClearTerminal();
}

// An empty view may carry a null pointer, which fwrite must not be given.
void Write(std::string_view text) {
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stdout);
}

void WriteLine(std::string_view text) {
  Write(text);
  Write("\n");
}

void FlushConsole() { std::fflush(stdout); }

char ReadKey() {
  FlushConsole();
  if (host::StdinIsTerminal()) return host::ReadTerminalKey();
  char c = 0;
  return host::ReadByte(c) ? c : '\0';
}

std::string ReadTypedLine(bool* endOfInput) {
  if (endOfInput) *endOfInput = false;
  FlushConsole();
  return host::StdinIsTerminal() ? EditLine(endOfInput) : PlainLine(endOfInput);
}

std::int16_t ReadNumber(bool* endOfInput) {
  if (endOfInput) *endOfInput = false;
  for (;;) {
    bool ended = false;
    std::string line = ReadTypedLine(&ended);
    std::size_t from = line.find_first_not_of(" \t");
    if (from == std::string::npos) {
      if (ended) {
        if (endOfInput) *endOfInput = true;
        return 0;
      }
      continue;
    }
    std::size_t to = line.find_first_of(" \t", from);
    std::string word = line.substr(from, to == std::string::npos ? std::string::npos : to - from);
    std::int16_t value = 0;
    if (!ParseInt16(word, value)) Fail(kNotANumber, "read number", word);
    return value;
  }
}

}  // namespace krokit
