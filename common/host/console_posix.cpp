#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "common/host/consolehost.h"

namespace krokit::host {

namespace {

constexpr char kEscape = 27;
constexpr char kEndOfText = 4;  // Ctrl-D in raw mode
// Bytes of an escape sequence arrive together; 50 ms tells them from a lone Esc.
constexpr int kSequenceGapMs = 50;

termios savedTerminal;
volatile sig_atomic_t terminalIsRaw = 0;

// Mode switches take effect at once and keep typeahead (TCSANOW, never TCSAFLUSH):
// keys typed or pasted ahead of the next read, a comment's further lines say, must
// reach that read.
void RestoreTerminal() {
  if (terminalIsRaw) {
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    terminalIsRaw = 0;
  }
}

// The signals that end a run, and what handled each before raw mode (the program
// frame's handler, which erases the run's temporary files, or none).
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction handlerBefore[std::size(kStopSignals)];

// The terminal restored first, then the signal goes on as it would have.
void RestoreAndPass(int signal) {
  RestoreTerminal();
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    const struct sigaction& before = handlerBefore[i];
    if (kStopSignals[i] == signal && !(before.sa_flags & SA_SIGINFO) &&
        before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
      before.sa_handler(signal);
      return;
    }
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// The terminal's interrupt key (Ctrl-C), which raw mode hands over as a byte.
bool IsInterruptKey(char c) {
  const cc_t key = savedTerminal.c_cc[VINTR];
  return key != _POSIX_VDISABLE && static_cast<unsigned char>(c) == key;
}

// Typed in raw mode, the key does what the terminal would have done with it: the
// run ends by SIGINT, its temporary files erased, the terminal restored.
void RaiseInterrupt() {
  RestoreTerminal();
  std::raise(SIGINT);
}

bool ByteWithin(char& c, int milliseconds) {
  pollfd wait{STDIN_FILENO, POLLIN, 0};
  return poll(&wait, 1, milliseconds) > 0 && ReadByte(c);
}

// After an Esc: consumes the rest of an escape sequence; false for a lone Esc.
bool ConsumeSequence() {
  char c = 0;
  if (!ByteWithin(c, kSequenceGapMs)) return false;
  if (c == '[') {
    // Control sequence: parameters, then one final byte from '@' to '~'.
    while (ByteWithin(c, kSequenceGapMs))
      if (c >= '@' && c <= '~') break;
  } else if (c == 'O') {
    ByteWithin(c, kSequenceGapMs);
  }
  return true;
}

// After the lead byte of a UTF-8 character: consumes the continuation bytes it
// announces, so that one key is one read and nothing of it reaches the next.
void ConsumeContinuation(char lead) {
  unsigned char byte = static_cast<unsigned char>(lead);
  int more = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
  char c = 0;
  while (more-- > 0 && ByteWithin(c, kSequenceGapMs)) {
  }
}

}  // namespace

// Raw mode: no echo, no line editing, no signals from keys (the interrupt key is
// read, then raised as SIGINT).
RawInput::RawInput() {
  if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
  static bool hooked = false;
  if (!hooked) {
    std::atexit(RestoreTerminal);
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
      // A signal ignored by whoever started the run stays ignored.
      if (sigaction(kStopSignals[i], nullptr, &handlerBefore[i]) != 0 ||
          handlerBefore[i].sa_handler == SIG_IGN)
        continue;
      struct sigaction restore {};
      restore.sa_handler = RestoreAndPass;
      sigemptyset(&restore.sa_mask);
      sigaction(kStopSignals[i], &restore, nullptr);
    }
    hooked = true;
  }
  termios raw = savedTerminal;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
  raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) terminalIsRaw = 1;
}

RawInput::~RawInput() { RestoreTerminal(); }

bool StdinIsTerminal() {
  static const bool terminal = isatty(STDIN_FILENO) != 0;
  return terminal;
}

bool StdoutIsTerminal() { return isatty(STDOUT_FILENO) != 0; }

// The first of the variables that is set decides, as setlocale(LC_CTYPE, "") reads
// them; the kit itself runs in the C locale, so it asks them directly.
bool TypedTextIsUtf8() {
  static const bool utf8 = [] {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* value = std::getenv(name);
      if (value == nullptr || *value == '\0') continue;
      std::string locale(value);
      for (char& c : locale) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return locale.find("utf-8") != std::string::npos || locale.find("utf8") != std::string::npos;
    }
    return false;
  }();
  return utf8;
}

bool StdoutIsUtf8Terminal() { return isatty(STDOUT_FILENO) != 0 && TypedTextIsUtf8(); }
bool StderrIsUtf8Terminal() { return isatty(STDERR_FILENO) != 0 && TypedTextIsUtf8(); }

bool ReadByte(char& c) {
  for (;;) {
    ssize_t got = ::read(STDIN_FILENO, &c, 1);
    if (got == 1) return true;
    if (got < 0 && errno == EINTR) continue;
    return false;
  }
}

// Through stdout's own buffer, so the clear keeps its place among the writes.
void ClearTerminal() { std::fputs("\x1b[2J\x1b[H", stdout); }

char ReadTerminalKey() {
  RawInput raw;
  char c = 0;
  if (!ReadByte(c)) return '\0';
  if (IsInterruptKey(c)) {
    RaiseInterrupt();
    return '\0';
  }
  if (c == kEscape && ConsumeSequence()) return '\0';
  ConsumeContinuation(c);
  return c;
}

TypedKey ReadTypedKey() {
  char c = 0;
  if (!ReadByte(c)) return {TypedKey::kEnd, c};
  if (IsInterruptKey(c)) {
    RaiseInterrupt();
    return {TypedKey::kIgnored, c};
  }
  if (c == kEndOfText) return {TypedKey::kEndOfText, c};
  if (c == '\r' || c == '\n') return {TypedKey::kEnter, c};
  if (c == 127 || c == '\b') return {TypedKey::kErase, c};
  if (c == kEscape) return {ConsumeSequence() ? TypedKey::kIgnored : TypedKey::kClear, c};
  return {TypedKey::kCharacter, c};
}

}  // namespace krokit::host
