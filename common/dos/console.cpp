/*
 * Carries text to stdout and stderr and brings keys, lines and numbers in from stdin, on a
 * terminal or redirected. ReadNumber builds on ReadTypedLine, which picks EditLine for a terminal
 * and PlainLine otherwise. The public reading calls flush stdout before they wait, so that a
 * prompt is seen first. Output sits in the stdio buffer, so CheckConsole has to flush before it
 * can tell whether any was lost.
 */
#include "common/dos/console.h"

#include <cstdio>

#include "common/base/charset.h"
#include "common/base/numbers.h"
#include "common/base/runerror.h"
#include "common/host/consolehost.h"

namespace krokit {

namespace {

// The bytes as they are, echoed keys among them (they are the terminal's own).
// An empty view may carry a null pointer, which fwrite must not be given.
void WriteBytes(std::string_view text, std::FILE* stream) {
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
}

// Removes the last character typed: on a UTF-8 terminal its continuation bytes
// and its lead byte, elsewhere one byte.
void EraseLastCharacter(std::string& line) {
  if (host::TypedTextIsUtf8()) {
    // Stops at one byte so that the pop below still finds one; the line must not be empty on
    // entry. For the bytes C3 A9 the loop takes A9 and the last pop takes C3.
    while (line.size() > 1 && (static_cast<unsigned char>(line.back()) & 0xC0) == 0x80)
      line.pop_back();
  }
  line.pop_back();
}

std::string EditLine(bool* endOfInput) {
  host::RawInput raw;
  std::string line;
  for (;;) {
    const host::TypedKey key = host::ReadTypedKey();
    // kEndOfText on a line that has text matches no branch below and is ignored.
    if (key.kind == host::TypedKey::kEnd ||
        (key.kind == host::TypedKey::kEndOfText && line.empty())) {
      if (endOfInput) *endOfInput = true;
      break;
    }
    if (key.kind == host::TypedKey::kEnter) break;
    if (key.kind == host::TypedKey::kErase) {
      if (!line.empty()) {
        EraseLastCharacter(line);
        Write("\b \b");
      }
    } else if (key.kind == host::TypedKey::kClear) {
      while (!line.empty()) {
        EraseLastCharacter(line);
        Write("\b \b");
      }
    } else if (key.kind == host::TypedKey::kCharacter &&
               static_cast<unsigned char>(key.character) >= ' ' && line.size() < kMaxTypedLine) {
      // Echoed as it is: Write would see one byte of a longer UTF-8 character alone and show it as
      // Latin-1.
      line.push_back(key.character);
      WriteBytes(std::string_view(&key.character, 1), stdout);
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
    // Bytes past the limit are still read and dropped, so the next call starts at the next line.
    if (c != '\r' && line.size() < kMaxTypedLine) line.push_back(c);
  }
  // An empty line has still read its line feed, so only a call that got no byte at all reports the
  // end.
  if (!any && endOfInput) *endOfInput = true;
  return line;
}

}  // namespace

void ClearScreen() {
  if (host::StdoutIsTerminal()) host::ClearTerminal();
}

void Write(std::string_view text) {
  static const bool utf8 = host::StdoutIsUtf8Terminal();
  if (utf8) WriteBytes(TerminalText(text), stdout);
  else WriteBytes(text, stdout);
}

void WriteError(std::string_view text) {
  static const bool utf8 = host::StderrIsUtf8Terminal();
  if (utf8) WriteBytes(TerminalText(text), stderr);
  else WriteBytes(text, stderr);
}

void WriteLine(std::string_view text) {
  Write(text);
  Write("\n");
}

void FlushConsole() { std::fflush(stdout); }

void CheckConsole() {
  // The error flag is tested too, since a flush can succeed after an earlier write has failed.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return;
  // Reported once: the frame's last check and the exit's flush find it cleared.
  std::clearerr(stdout);
  Fail(kWriteFailed, "write", "standard output");
}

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
    // For "  12 abc" `from` is 2 and `to` is 4, which gives "12".
    std::string word = line.substr(from, to == std::string::npos ? std::string::npos : to - from);
    std::int16_t value = 0;
    if (!ParseInt16(word, value)) Fail(kNotANumber, "read number", word);
    return value;
  }
}

}  // namespace krokit
