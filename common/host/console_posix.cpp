#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "common/host/consolehost.h"

namespace krokit::host {

namespace {

constexpr char kEscape = 27;
constexpr char kEndOfText = 4;  // Ctrl-D in raw mode
// Bytes of an escape sequence arrive together; 50 ms tells them from a lone Esc.
constexpr int kSequenceGapMs = 50;

termios savedTerminal;
volatile sig_atomic_t terminalIsRaw = 0;
volatile sig_atomic_t pendingSignal = 0;
bool catching = false;
// The handler writes a byte here and a read polls it beside stdin, so that a
// signal that comes between the look at pendingSignal and the wait still ends it.
int wakeRead = -1;
int wakeWrite = -1;

// Mode switches take effect at once and keep typeahead (TCSANOW, never TCSAFLUSH):
// keys typed or pasted ahead of the next read, a comment's further lines say, must
// reach that read.
void RestoreTerminal() {
  if (terminalIsRaw) {
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    terminalIsRaw = 0;
  }
}

void RestoreAndReraise(int signal) {
  RestoreTerminal();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void NoteInterrupt(int signal) {
  const int saved = errno;
  if (pendingSignal == 0) pendingSignal = signal;
  const char wake = 0;
  if (wakeWrite >= 0 && ::write(wakeWrite, &wake, 1) < 0) {
  }
  errno = saved;
}

// The terminal's interrupt key (Ctrl-C), which raw mode hands over as a byte.
bool IsInterruptKey(char c) {
  const cc_t key = savedTerminal.c_cc[VINTR];
  return key != _POSIX_VDISABLE && static_cast<unsigned char>(c) == key;
}

// Typed in raw mode, the key does what the terminal would have done with it.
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
// read and raised as SIGINT). A signal that ends the process restores the terminal
// first, unless the program catches it and restores it on its way out.
RawInput::RawInput() {
  if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
  static bool hooked = false;
  if (!hooked) {
    std::atexit(RestoreTerminal);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
      struct sigaction current;
      if (sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(sig, RestoreAndReraise);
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

void CatchInterrupts() {
  if (catching) return;
  int wake[2];
  if (::pipe(wake) == 0) {
    for (int fd : wake) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(wake[1], F_SETFL, O_NONBLOCK);
    wakeRead = wake[0];
    wakeWrite = wake[1];
  }
  // Without SA_RESTART: a read that waits returns with EINTR.
  struct sigaction action{};
  action.sa_handler = NoteInterrupt;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
  catching = true;
}

int PendingInterrupt() { return pendingSignal; }

const char* InterruptName(int signal) {
  switch (signal) {
    case SIGINT: return "Ctrl-C";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

bool ReadByte(char& c) {
  for (;;) {
    if (pendingSignal != 0) return false;
    if (wakeRead >= 0) {
      pollfd wait[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeRead, POLLIN, 0}};
      ::poll(wait, 2, -1);
      if (pendingSignal != 0) return false;
    }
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
    return {TypedKey::kEnd, c};
  }
  if (c == kEndOfText) return {TypedKey::kEndOfText, c};
  if (c == '\r' || c == '\n') return {TypedKey::kEnter, c};
  if (c == 127 || c == '\b') return {TypedKey::kErase, c};
  if (c == kEscape) return {ConsumeSequence() ? TypedKey::kIgnored : TypedKey::kClear, c};
  return {TypedKey::kCharacter, c};
}

}  // namespace krokit::host
