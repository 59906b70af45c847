#include "common/scoring/tagscan.h"

#include <algorithm>

namespace krokit {

namespace {

constexpr char kCommentaryBytes[3] = {'{', ';', '%'};

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::size_t TagScanner::CommentaryByteBefore(std::string_view run, std::size_t limit) {
  const long long start = source.Offset();
  std::size_t first = std::string_view::npos;
  for (int i = 0; i < 3; ++i) {
    long long& at = commentary_.at[i];
    bool& found = commentary_.found[i];
    if (at < start) {
      at = start;
      found = false;
    }
    if (!found && at < start + static_cast<long long>(limit)) {
      const std::size_t from = static_cast<std::size_t>(at - start);
      const void* hit = std::memchr(run.data() + from, kCommentaryBytes[i], run.size() - from);
      found = hit != nullptr;
      at = start + (found ? static_cast<const char*>(hit) - run.data()
                          : static_cast<long long>(run.size()));
    }
    if (found && at - start < static_cast<long long>(limit))
      first = std::min(first, static_cast<std::size_t>(at - start));
  }
  return first;
}

void TagScanner::PassLine() {
  for (;;) {
    const std::string_view run = source.Buffered();
    if (run.empty()) return;
    const std::size_t end = run.find_first_of("\r\n");
    if (end != std::string_view::npos) {
      source.Skip(end);
      return;
    }
    source.Skip(run.size());
  }
}

bool TagScanner::PassBraces(long long open) {
  if (commentary_.unclosedFrom >= 0 && open >= commentary_.unclosedFrom) return false;
  const long long after = source.Offset();
  for (;;) {
    const std::string_view run = source.Buffered();
    if (run.empty()) break;
    const void* close = std::memchr(run.data(), '}', run.size());
    if (close != nullptr) {
      source.Skip(static_cast<std::size_t>(static_cast<const char*>(close) - run.data()) + 1);
      return true;
    }
    source.Skip(run.size());
  }
  commentary_.unclosedFrom = open;
  source.Seek(after);
  return false;
}

void TagScanner::PassTagRest() {
  TagOpen = false;
  bool quoted = false;
  char c = 0;
  while (source.Peek(c)) {
    if (IsLineEnd(c) || c == '[') return;
    source.Skip(1);
    if (quoted && c == '\\') {
      if (source.Peek(c) && !IsLineEnd(c) && c != '[') source.Skip(1);
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == ']') {
      return;
    }
  }
}

void TagScanner::PassCommentary(std::string_view run, std::size_t at) {
  const char c = run[at];
  const long long offset = source.Offset() + static_cast<long long>(at);
  // An escape line begins with its "%": the byte before it is a line end (or there
  // is none). At the start of the bytes read ahead it is read again.
  bool lineStart = at > 0 ? IsLineEnd(run[at - 1]) : offset == 0;
  if (c == '%' && at == 0 && offset > 0) {
    source.Seek(offset - 1);
    char before = 0;
    lineStart = source.Peek(before) && IsLineEnd(before);
    source.Seek(offset);
  }
  source.Skip(at + 1);
  if (c == '{') PassBraces(offset);
  else if (c == ';' || lineStart) PassLine();
}

bool TagScanner::NextTag() {
  for (;;) {
    const std::string_view run = source.Buffered();
    if (run.empty()) return false;
    const void* bracket = std::memchr(run.data(), '[', run.size());
    const std::size_t bracketAt =
        bracket == nullptr ? run.size() : static_cast<std::size_t>(static_cast<const char*>(bracket) - run.data());
    const std::size_t commentaryAt = CommentaryByteBefore(run, bracketAt);
    if (commentaryAt != std::string_view::npos) {
      // Inside the tag found last, commentary bytes begin nothing.
      if (TagOpen) PassTagRest();
      else PassCommentary(run, commentaryAt);
      continue;
    }
    TagOpen = false;
    if (bracket == nullptr) {
      source.Skip(run.size());
      continue;
    }
    source.Skip(bracketAt + 1);
    CurrentChar = '[';
    TagBuffer.clear();
    nameAhead_ = false;
    TagOpen = true;
    // A name is a few bytes, mostly in the bytes read ahead: looked at there.
    const std::string_view ahead = source.Buffered();
    std::size_t length = 0;
    while (length < ahead.size() && IsTagNameChar(ahead[length])) ++length;
    if (length < ahead.size()) {
      TagName = ahead.substr(0, length);
      source.Skip(length);
      return true;
    }
    // The name goes on past the bytes read ahead (or the file ends in it).
    char c = 0;
    while (source.Peek(c) && IsTagNameChar(c)) {
      TagBuffer.push_back(c);
      source.Skip(1);
    }
    TagName = TagBuffer.view();
    return true;
  }
}

// Takes bytes up to and including `last`, appending them to the buffer (the last
// one only if `keepLast`) when `keep`; CurrentChar is the last byte taken. False
// at the end.
bool TagScanner::TakeThrough(char last, bool keepLast, bool keep) {
  for (;;) {
    const std::string_view run = source.Buffered();
    if (run.empty()) {
      CurrentChar = '\0';
      return false;
    }
    const std::size_t at = run.find(last);
    const std::size_t taken = at == std::string_view::npos ? run.size() : at + 1;
    const std::size_t kept = at == std::string_view::npos || keepLast ? taken : at;
    if (keep && nameAhead_ && TagName.data() + TagName.size() == run.data()) {
      TagBuffer.append(std::string_view(TagName.data(), TagName.size() + kept));
    } else if (keep) {
      if (nameAhead_) TagBuffer.append(TagName);
      TagBuffer.append(run.substr(0, kept));
    }
    nameAhead_ = false;
    TagOpen = false;
    CurrentChar = run[taken - 1];
    source.Skip(taken);
    if (at != std::string_view::npos) return true;
  }
}

bool TagScanner::ReadTagRest() { return TakeThrough(']', true, true); }

bool TagScanner::TakeTagText(Text& value) {
  if (!TakeThrough(']', false, true)) return false;
  value = Text(TagBuffer.view());
  return true;
}

bool TagScanner::SkipLineEnd() {
  for (;;) {
    const std::string_view run = source.Buffered();
    if (run.empty()) return false;
    const std::size_t at = run.find_first_of("\r\n");
    if (at == std::string_view::npos) {
      source.Skip(run.size());
      continue;
    }
    CurrentChar = run[at];
    source.Skip(at + 1);
    char next = 0;
    if (CurrentChar == '\r' && source.Peek(next) && next == '\n') {
      CurrentChar = next;
      source.Skip(1);
    }
    return true;
  }
}

Text TagScanner::TakeOpeningLead() {
  Text lead = "  ";
  if (!SkipLineEnd()) return lead;
  const std::string_view ahead = source.Ahead(2);
  if (ahead.empty()) return lead;
  const char first = ahead[0];
  if (first == '*' || first == '-' || first == '\r' || first == '\n' || first == '[') return "--";
  for (std::size_t i = 0; i < ahead.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(ahead[i]);
    lead[i] = c < 0x20 || c == 0x7F ? ' ' : ahead[i];
  }
  return lead;
}

// A value is a few bytes: searched in place rather than by a library call per quote.
// PBN escapes a quote or a backslash inside a value with a backslash.
void TagScanner::TakeQuotedValue(Text& value) const {
  value.clear();
  const std::string_view buffer = TagBuffer.view();
  const auto open = std::find(buffer.begin(), buffer.end(), '"');
  if (open == buffer.end()) return;
  for (auto at = open + 1; at != buffer.end() && *at != '"'; ++at) {
    if (*at == '\\' && at + 1 != buffer.end() && (at[1] == '"' || at[1] == '\\')) ++at;
    value.push_back(*at);
  }
}

Text TagScanner::TakeScoreText() const { return ScoreTextOf(TagBuffer.view()); }

Text ScoreTextOf(std::string_view tag) {
  Text value(5, ' ');
  // Tag positions 11 .. length - 2 go to value positions 1 .. 5 (from 1).
  for (std::size_t k = 11; k + 2 <= tag.size() && k - 10 <= 5; ++k)
    value[k - 11] = tag[k - 1];
  value.erase(std::remove(value.begin(), value.end(), ' '), value.end());
  return value;
}

}  // namespace krokit
