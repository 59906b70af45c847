#include <conio.h>
#include <windows.h>

#include <cstdio>

#include "common/host/consolehost.h"
#include "common/host/temporaryhost.h"

namespace krokit::host {

namespace {

constexpr int kEscape = 27;
constexpr int kEndOfText = 26;  // Ctrl-Z, the console's end of input
// _getch gives an arrow or function key as one of these, then the key's code.
constexpr int kExtendedPrefix = 0;
constexpr int kExtendedPrefix2 = 0xE0;
constexpr int kInterruptKey = 3;  // Ctrl-C, as _getch reads the console raw
// How the system's own handler ends a process at Ctrl-C.
constexpr UINT kControlCExit = 0xC000013A;

// GetConsoleMode, not _isatty: _isatty is also true for the NUL device.
bool IsConsole(DWORD which) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

// One key from _getch; an extended key (prefix and code) reads as -1.
// Ctrl-C read as a key ends the run as the console's Ctrl-C does: the temporary
// files erased first.
int NextKey() {
  const int key = _getch();
  if (key == kInterruptKey) {
    EraseTemporaries();
    ExitProcess(kControlCExit);
  }
  if (key == kExtendedPrefix || key == kExtendedPrefix2) {
    _getch();
    return -1;
  }
  return key;
}

}  // namespace

// _getch reads the console raw and without echo on its own.
RawInput::RawInput() {}
RawInput::~RawInput() {}

bool StdinIsTerminal() {
  static const bool console = IsConsole(STD_INPUT_HANDLE);
  return console;
}

bool StdoutIsTerminal() { return IsConsole(STD_OUTPUT_HANDLE); }

bool StdoutIsUtf8Terminal() { return IsConsole(STD_OUTPUT_HANDLE) && GetConsoleOutputCP() == CP_UTF8; }
bool StderrIsUtf8Terminal() { return IsConsole(STD_ERROR_HANDLE) && GetConsoleOutputCP() == CP_UTF8; }
bool TypedTextIsUtf8() { return GetConsoleCP() == CP_UTF8; }

// ReadFile on the handle itself: the end of a pipe is a broken pipe, a file's
// end a read of nothing.
bool ReadByte(char& c) {
  DWORD got = 0;
  return ReadFile(GetStdHandle(STD_INPUT_HANDLE), &c, 1, &got, nullptr) && got == 1;
}

void ClearTerminal() {
  std::fflush(stdout);
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO screen;
  if (!GetConsoleScreenBufferInfo(out, &screen)) return;
  const DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
  const COORD home{0, 0};
  DWORD done = 0;
  FillConsoleOutputCharacterA(out, ' ', cells, home, &done);
  FillConsoleOutputAttribute(out, screen.wAttributes, cells, home, &done);
  SetConsoleCursorPosition(out, home);
}

char ReadTerminalKey() {
  const int key = NextKey();
  return key < 0 ? '\0' : static_cast<char>(key);
}

TypedKey ReadTypedKey() {
  const int key = NextKey();
  const char c = key < 0 ? '\0' : static_cast<char>(key);
  if (key < 0) return {TypedKey::kIgnored, c};
  if (key == kEndOfText) return {TypedKey::kEndOfText, c};
  if (key == '\r' || key == '\n') return {TypedKey::kEnter, c};
  if (key == '\b' || key == 127) return {TypedKey::kErase, c};
  if (key == kEscape) return {TypedKey::kClear, c};
  return {TypedKey::kCharacter, c};
}

}  // namespace krokit::host
