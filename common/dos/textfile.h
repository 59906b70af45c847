#pragma once
// Text files by lines, the one line reader of the kit. A line ends at CR (an LF
// right after it is skipped) or at a lone LF; a Ctrl-Z or the physical end ends
// the file; a line over 255 characters is cut and the rest of it skipped; reading
// at the end gives empty lines. Lines are always written with CR LF.

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/dos/bytefile.h"
#include "common/base/dostext.h"
#include "common/base/text.h"

namespace krokit {

class TextReader {
 public:
  // Opened for reading only, `bufferSize` bytes read at a time.
  void Open(std::string_view name, std::size_t bufferSize = ByteReader::kBufferSize) {
    file_.Open(name, Access::kRead, bufferSize);
  }
  // See ByteReader::TryOpen.
  bool TryOpen(std::string_view name) { return file_.TryOpen(name, Access::kRead); }
  void Close() { file_.Close(); }
  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& name() const { return file_.name(); }
  void Rewind() { file_.Rewind(); }
  // The size the file had when it was opened.
  long long Size() const { return file_.Size(); }

  // No character left, or the next one is a Ctrl-Z.
  bool AtEnd();
  Text ReadLine();
  // The next line at the end of `bytes`, cut as ReadLine cuts it.
  void AppendLine(Text& bytes);
  // Every line to the end of the file so, each one's end in `bytes` into `ends`.
  void AppendLines(Text& bytes, std::vector<std::size_t>& ends);

  // For a reader that comes back to a line: where the next one begins, and going
  // back (or on) to a line's beginning.
  long long Offset() const { return file_.Offset(); }
  void Seek(long long offset) { file_.Seek(offset); }
  // The next `count` bytes as they stand in the file, not taken; fewer at the end
  // or beyond the buffer. Lines among them that are clean (CleanLineCount) are the lines
  // ReadLine gives, so a reader may take a run of them at once and Seek past it.
  std::string_view Ahead(std::size_t count) { return file_.Ahead(count); }
  // The bytes read and not yet taken (read first where none are), for a look at
  // them that needs no further reading.
  std::string_view Buffered() { return file_.Buffered(); }

 private:
  ByteReader file_;
};

// Whether what stands from the reader's offset to the file's end is only line ends,
// blanks and Ctrl-Zs: after a Ctrl-Z that ends the reading, nothing is then lost (a
// file ended the DOS way). Leaves the reader at the end of what it looked at.
bool OnlyEndBytesFollow(TextReader& reader);

// How many lines `bytes` are when they are whole lines that read back as they
// stand: each ends with CR LF and holds at most 255 characters, none a CR, an LF
// or a Ctrl-Z. kNotCleanLines when they are not.
constexpr std::size_t kNotCleanLines = static_cast<std::size_t>(-1);
std::size_t CleanLineCount(std::string_view bytes);

class TextWriter {
 public:
  void Create(std::string_view name) { file_.Create(name); }
  void CreateTemporary(std::string_view name) { file_.CreateTemporary(name); }
  // See ByteWriter::CreateReplacement and Commit.
  void CreateReplacement(std::string_view name, const std::vector<std::string>& inputs = {}) {
    file_.CreateReplacement(name, inputs);
  }
  void Commit() { file_.Commit(); }
  void CreateNew(std::string_view name) { file_.CreateNew(name); }
  // One piece, as ByteWriter::Append says.
  void Append(std::string_view name) { file_.Append(name); }
  void WriteThrough() { file_.WriteThrough(); }
  void Write(std::string_view text) { file_.Write(text); }
  void WriteLine(std::string_view text = {}) {
    file_.Write(text);
    file_.Write(kLineEnd);
  }
  void Close() { file_.Close(); }
  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& name() const { return file_.name(); }

 private:
  ByteWriter file_;
};

}  // namespace krokit
