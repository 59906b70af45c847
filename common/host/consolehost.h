#pragma once
// What the shared console needs from the host: console_posix.cpp reads a terminal
// in raw mode, console_win32.cpp reads the Windows console with _getch.

#include <string_view>

namespace krokit::host {

// True when keys are typed on stdin (a terminal, a console; never a file, a pipe
// or the null device).
bool StdinIsTerminal();
bool StdoutIsTerminal();

// The terminal's characters are UTF-8: POSIX: the locale (LC_ALL, else LC_CTYPE,
// else LANG) names UTF-8; Windows: the console's code page is 65001 (its output
// page for what is shown, its input page for what is typed).
bool StdoutIsUtf8Terminal();
bool StderrIsUtf8Terminal();
bool TypedTextIsUtf8();

// One byte of stdin as it comes; false at its end.
bool ReadByte(char& c);

// Clears a terminal's screen; called only when stdout is one.
void ClearTerminal();

// One key without echo on the terminal; a function or arrow key (its whole
// sequence or prefix consumed) and the end of input read as a zero character.
char ReadTerminalKey();

// A key as the line editor sees it.
struct TypedKey {
  enum Kind { kEnd, kEndOfText, kEnter, kErase, kClear, kIgnored, kCharacter } kind;
  char character;
};

// Keys for the line editor come raw, without echo, for the life of this object.
class RawInput {
 public:
  RawInput();
  ~RawInput();
  RawInput(const RawInput&) = delete;
  RawInput& operator=(const RawInput&) = delete;
};

// The next key of the line editor, inside a RawInput.
TypedKey ReadTypedKey();

}  // namespace krokit::host
