#pragma once
// The text console: output on stdout (lines end with "\n"), keys and typed lines
// from stdin. On a terminal keys are read raw and lines edited in raw mode; the
// terminal is restored on every way out. Otherwise stdin is read as it comes and
// nothing is echoed, so redirected output holds only what the program writes.

#include <cstdint>
#include <string>
#include <string_view>

namespace krokit {

constexpr std::size_t kMaxTypedLine = 126;

// An ANSI clear, only when stdout is a terminal.
void ClearScreen();
// Text for the console. On a terminal whose characters are UTF-8, bytes from the
// files that are no UTF-8 are shown as the Latin-1 characters they are; anywhere
// else (a file, a pipe) every byte goes out as it is.
void Write(std::string_view text);
void WriteLine(std::string_view text = {});
// The same for stderr, where notes and errors go.
void WriteError(std::string_view text);
void FlushConsole();
// Flushes stdout and stops the run with the run-time error 101 when anything
// written to it was lost (a full disk, a closed pipe): called before a run
// replaces a file and at its end, so that a lost line never passes for success.
void CheckConsole();

// One key without echo. A function or arrow key (an escape sequence, consumed
// whole) and the end of stdin read as a zero character.
char ReadKey();

// One typed line, Enter excluded, at most 126 characters. Backspace removes the
// last character, Esc clears the line. `endOfInput` tells that stdin had ended
// before anything was typed (the line is then empty).
std::string ReadTypedLine(bool* endOfInput = nullptr);

// A whole number: blanks and empty lines passed over, the first word converted,
// the rest of its line ignored. A word that is no whole number is the run-time
// error 106; the end of stdin gives 0.
std::int16_t ReadNumber(bool* endOfInput = nullptr);

}  // namespace krokit
