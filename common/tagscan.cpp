/*
 * Picks PBN tags out of a byte source by a four-byte key and extracts their values. A step begins
 * with one byte in CurrentChar and an empty TagBuffer; a test whose initial matches reads the key,
 * then the rest of the tag, and takes the value from those bytes. The tests share CurrentChar,
 * TagBuffer and the source position, so what one test reads changes what the next one sees.
 */
#include "common/tagscan.h"

#include <algorithm>

namespace krokit {

TagChain::TagChain(std::string_view order, std::initializer_list<std::string_view> keys)
    : initials_(order) {
  // Ranks start at 1, so that 0 still means no initial: in "BDCRPS", B gets 1 and S gets 6.
  for (std::size_t i = 0; i < order.size() && i < kMaxTests; ++i)
    rank_[static_cast<unsigned char>(order[i])] = static_cast<std::uint8_t>(i + 1);
  for (std::string_view key : keys) {
    std::uint32_t* wanted = wanted_[Rank(key[0])];
    // The first key of an initial fills slot 0 and the second slot 1, as "Sout" and "Scor" do
    // under S; a third would overwrite the second. A key needs at least four bytes.
    std::memcpy(wanted[0] == 0 ? &wanted[0] : &wanted[1], key.data(), sizeof wanted[0]);
  }
}

const TagChain& ScoringTagTests(bool eventSought) {
  static const TagChain withEvent("BEDCRPS",
                                  {"Boar", "Even", "Decl", "Cont", "Resu", "Play", "Sout", "Scor"});
  static const TagChain withoutEvent("BDCRPS",
                                     {"Boar", "Decl", "Cont", "Resu", "Play", "Sout", "Scor"});
  return eventSought ? withEvent : withoutEvent;
}

void TagScanner::BeginStep() {
  NextChar();
  TagBuffer.clear();
}

void TagScanner::TakeQuotedTag(const char (&key)[5], Text& value) {
  // A key that does not match stays in the buffer, so KeyIs fails for any later key of the same
  // step.
  if (!ReadTagKey() || !KeyIs(key)) return;
  // A tag whose rest is buffered and fits the buffer is taken in one piece: the
  // same buffer, the same value.
  const std::string_view run = source.Buffered();
  const std::size_t close = run.substr(0, kMaxText - TagBuffer.size()).find(']');
  if (close == std::string_view::npos) {
    if (ReadTagRest()) value = TakeQuotedValue();
    return;
  }
  const std::string_view rest = run.substr(0, close + 1);
  TagBuffer.append(rest);
  CurrentChar = ']';
  source.Skip(close + 1);
  // The key holds no quote.
  const std::size_t open = rest.find('"');
  if (open == std::string_view::npos) {
    value.clear();
    return;
  }
  const std::size_t end = rest.find('"', open + 1);
  // With Board "12"] the rest is d "12"], open is 2 and end is 5, which gives 12.
  value.assign(rest.substr(open + 1, end == std::string_view::npos ? end : end - open - 1));
}

void TagScanner::EventTest(Text& eventText) {
  // EventSought comes before ReadTagKey because reading a key takes three bytes; once the event is
  // known, an E must take none.
  if (CurrentChar != 'E' || !EventSought(eventText) || !ReadTagKey() || !KeyIs("Even")) return;
  Text event;
  if (TakeTagText(event)) eventText = event;
}

bool TagScanner::ReadTagKeySlow() {
  Append(TagBuffer, CurrentChar);
  for (int i = 0; i < 3; ++i) {
    if (!NextChar()) return false;
    Append(TagBuffer, CurrentChar);
  }
  return true;
}

// Takes bytes up to and including `last`, appending them to the buffer (the last
// one only if `keepLast`); CurrentChar is the last byte taken. False at the end.
bool TagScanner::TakeThrough(char last, bool keepLast, bool keep) {
  for (;;) {
    std::string_view run = source.Buffered();
    if (run.empty()) {
      CurrentChar = '\0';
      return false;
    }
    std::size_t at = run.find(last);
    std::size_t taken = at == std::string_view::npos ? run.size() : at + 1;
    if (keep) Append(TagBuffer, run.substr(0, at == std::string_view::npos || keepLast ? taken : at));
    CurrentChar = run[taken - 1];
    source.Skip(taken);
    if (at != std::string_view::npos) return true;
  }
}

bool TagScanner::ReadTagRest() { return TakeThrough(']', true, true); }

bool TagScanner::TakeTagText(Text& value) {
  if (!TakeThrough(']', false, true)) return false;
  value = TagBuffer;
  return true;
}

bool TagScanner::SkipToLineEnd() { return TakeThrough('\n', false, false); }

Text TagScanner::TakeOpeningLead() {
  Text lead = "  ";
  if (!SkipToLineEnd()) return lead;
  char c = 0;
  // A file that ends after one byte gives that byte and a blank.
  for (std::size_t i = 0; i < 2 && source.Peek(c); ++i) lead[i] = source.ReadByte();
  return lead;
}

Text TagScanner::TakeQuotedValue() const {
  std::size_t open = TagBuffer.find('"');
  if (open == Text::npos) return Text();
  std::size_t close = TagBuffer.find('"', open + 1);
  if (close == Text::npos) return TagBuffer.substr(open + 1);
  return TagBuffer.substr(open + 1, close - open - 1);
}

Text TagScanner::TakeScoreText() const {
  // Score "NS 420"] has 15 bytes, so positions 11 to 13 are copied and the two blanks left over
  // are erased, giving 420.
  Text value(5, ' ');
  // Buffer positions 11 .. length - 2 go to value positions 1 .. 5 (from 1).
  for (std::size_t k = 11; k + 2 <= TagBuffer.size() && k - 10 <= 5; ++k)
    value[k - 11] = TagBuffer[k - 1];
  value.erase(std::remove(value.begin(), value.end(), ' '), value.end());
  return value;
}

}  // namespace krokit
