#pragma once
// The byte scanner of the scoring programs. A PBN file is read as bytes, line ends
// of any kind being data; a tag is an opening bracket and its whole name (letters,
// digits, "_"), and its value is taken from the bytes that follow. Commentary is no
// part of any game: "{" to the next "}" (no nesting; a "{" that no later "}" closes
// is read on as data, so that a stray brace loses no games), ";" to the end of its
// line, and an escape line (one that begins with "%"); none of them begins inside a
// tag, its quoted value included. The end of the file ends the scan: a tag cut off
// by it is not captured.

#include <cstddef>
#include <cstring>
#include <string_view>

#include "common/dos/bytefile.h"
#include "common/base/text.h"

namespace krokit {

// The bytes a tag has been read by, at most 255 as any text; held in place, since
// every tag starts one. Against a std::string filled byte by byte, when the
// scanner still read every byte (callgrind, 10 MB session): results 285M -> 237M
// instructions, impscore 221M -> 179M.
class TagText {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  char operator[](std::size_t at) const { return bytes_[at]; }
  void clear() { size_ = 0; }
  void push_back(char c) {
    if (size_ < kMaxText) bytes_[size_++] = c;
  }
  // What would go beyond 255 bytes is dropped.
  void append(std::string_view tail) {
    const std::size_t count = tail.size() < kMaxText - size_ ? tail.size() : kMaxText - size_;
    std::memcpy(bytes_ + size_, tail.data(), count);
    size_ += count;
  }
  TagText& operator=(std::string_view text) {
    size_ = 0;
    append(text);
    return *this;
  }
  std::string_view view() const { return std::string_view(bytes_, size_); }
  operator std::string_view() const { return view(); }
  friend bool operator==(const TagText& text, std::string_view other) { return text.view() == other; }
  friend bool operator!=(const TagText& text, std::string_view other) { return text.view() != other; }

 private:
  char bytes_[kMaxText];
  std::size_t size_ = 0;
};

// PBN tag names are case-sensitive letters, digits and "_".
struct TagNameChars {
  bool of[256] = {};
  constexpr TagNameChars() {
    for (int c = 0; c < 256; ++c)
      of[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  }
};
inline constexpr TagNameChars kTagNameChars;
inline bool IsTagNameChar(char c) { return kTagNameChars.of[static_cast<unsigned char>(c)]; }

// The number of a Score tag's bytes written with its side ("Score \"NS 420\"]"
// gives 420): positions 11 to length - 2, at most five, blanks removed.
Text ScoreTextOf(std::string_view tag);

struct TagScanner {
  ByteReader source;
  char CurrentChar = 0;  // the last byte taken
  TagText TagBuffer;

  // Opened for reading only: nothing is ever written to the source. A scanner
  // that read another file before reads this one from a fresh state.
  void Open(std::string_view name) {
    source.Open(name, Access::kRead);
    commentary_ = CommentaryBytes();
    TagOpen = false;
  }
  void Close() { source.Close(); }
  void Reopen() {
    source.Rewind();
    commentary_ = CommentaryBytes();
  }
  bool AtEnd() { return source.AtEnd(); }

  // The name of the tag NextTag found, valid until the next byte is read.
  std::string_view TagName;

  // On past the next "[" outside commentary and the name after it, TagName (empty
  // for a bracket that no name follows); the byte after the name is not taken. The
  // buffer is empty. False at the end of the file.
  bool NextTag();
  // The tag NextTag found is open until its rest is read: a "{" or ";" in it
  // begins nothing.
  bool TagOpen = false;
  bool NameIs(std::string_view name) const { return TagName == name; }
  // The name into the buffer, before its rest is read: a name in the bytes read
  // ahead goes in with its rest, in one piece.
  void KeepName() {
    if (TagName.data() != TagBuffer.view().data()) nameAhead_ = true;
  }

  // Bytes up to and including the next "]"; false when the file ends first.
  bool ReadTagRest();
  // Bytes up to the next "]", which is not kept; false when the file ends first.
  bool TakeTagText(Text& value);
  // After the Play tag's "]": the card led, the first two bytes of the line after
  // the tag's line (a line ends at CR, LF or CR LF), not taken, so that the next
  // tag is never swallowed. "--" when that line holds no card ("*", "-", a line
  // end or a tag); blanks for what the file lacks or for a control byte.
  Text TakeOpeningLead();

  // The text from the first double quote of the buffer to the next one, each \"
  // and \\ in it read as the quote or backslash it stands for; the rest of the
  // buffer after a lone quote; empty without one.
  Text TakeQuotedValue() const {
    Text value;
    TakeQuotedValue(value);
    return value;
  }
  // The same into `value`, in the room it has.
  void TakeQuotedValue(Text& value) const;
  // ScoreTextOf the buffer.
  Text TakeScoreText() const;

 private:
  bool TakeThrough(char last, bool keepLast, bool keep);
  // The buffer's name is TagName, in the bytes read ahead right before the next.
  bool nameAhead_ = false;
  // Past the end of the line that holds the last byte taken.
  bool SkipLineEnd();

  // Where the next "{", ";" and "%" stand, each sought again only once the scan
  // has passed it, so that every byte is searched for each once.
  struct CommentaryBytes {
    long long at[3] = {-1, -1, -1};  // file offsets; without `found`, none before there
    bool found[3] = {};
    long long unclosedFrom = -1;     // no "}" follows this "{": none from it on begins commentary
  };
  CommentaryBytes commentary_;
  // The offset in `run` (the bytes read ahead) of the first commentary byte before
  // `limit`, or npos.
  std::size_t CommentaryByteBefore(std::string_view run, std::size_t limit);
  // At the commentary byte `run[at]`: on past what it begins, or past it alone.
  void PassCommentary(std::string_view run, std::size_t at);
  // On past the rest of the open tag: its quoted value (to the closing quote or the
  // line's end) and its "]"; a line end or "[" ends it first.
  void PassTagRest();
  // Past the "}" that closes commentary begun at `open`; false (nothing taken)
  // when the file holds none.
  bool PassBraces(long long open);
  // Up to the end of the line: CR or LF, not taken.
  void PassLine();
};

}  // namespace krokit
