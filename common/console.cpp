#include "common/console.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "common/numbers.h"
#include "common/runerror.h"

namespace krokit {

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

void RestoreAndReraise(int signal) {
  RestoreTerminal();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Raw mode for the length of one read: no echo, no line editing, no signals.
class RawMode {
 public:
  RawMode() {
    if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
    static bool hooked = false;
    if (!hooked) {
      std::atexit(RestoreTerminal);
      for (int sig : {SIGTERM, SIGHUP, SIGQUIT}) std::signal(sig, RestoreAndReraise);
      hooked = true;
    }
    termios raw = savedTerminal;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
    raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) terminalIsRaw = 1;
  }
  ~RawMode() { RestoreTerminal(); }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;
};

bool StdinIsTerminal() {
  static const bool terminal = isatty(STDIN_FILENO) != 0;
  return terminal;
}

// One byte of stdin; false at its end.
bool ReadByte(char& c) {
  for (;;) {
    ssize_t got = ::read(STDIN_FILENO, &c, 1);
    if (got == 1) return true;
    if (got < 0 && errno == EINTR) continue;
    return false;
  }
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

std::string EditLine(bool* endOfInput) {
  RawMode raw;
  std::string line;
  char c = 0;
  for (;;) {
    if (!ReadByte(c) || (c == kEndOfText && line.empty())) {
      if (endOfInput) *endOfInput = true;
      break;
    }
    if (c == '\r' || c == '\n') break;
    if (c == 127 || c == '\b') {
      if (!line.empty()) {
        line.pop_back();
        Write("\b \b");
      }
    } else if (c == kEscape) {
      if (!ConsumeSequence()) {
        for (std::size_t i = 0; i < line.size(); ++i) Write("\b \b");
        line.clear();
      }
    } else if (static_cast<unsigned char>(c) >= ' ' && line.size() < kMaxTypedLine) {
      line.push_back(c);
      Write(std::string_view(&c, 1));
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
  while (ReadByte(c)) {
    any = true;
    if (c == '\n') break;
    if (c != '\r' && line.size() < kMaxTypedLine) line.push_back(c);
  }
  if (!any && endOfInput) *endOfInput = true;
  return line;
}

}  // namespace

void ClearScreen() {
  if (isatty(STDOUT_FILENO)) Write("\x1b[2J\x1b[H");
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
  char c = 0;
  if (!StdinIsTerminal()) return ReadByte(c) ? c : '\0';
  RawMode raw;
  if (!ReadByte(c)) return '\0';
  if (c == kEscape && ConsumeSequence()) return '\0';
  ConsumeContinuation(c);
  return c;
}

std::string ReadTypedLine(bool* endOfInput) {
  if (endOfInput) *endOfInput = false;
  FlushConsole();
  return StdinIsTerminal() ? EditLine(endOfInput) : PlainLine(endOfInput);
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
