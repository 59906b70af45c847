#pragma once
// Text files by lines. A line ends at CR (an LF right after it is skipped) or at a
// lone LF; a Ctrl-Z or the physical end ends the file; a line over 255 characters
// is cut and the rest of it skipped; reading at the end gives empty lines. Lines
// are always written with CR LF.

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/bytefile.h"
#include "common/text.h"

namespace krokit {

class TextReader {
 public:
  // Opened for reading only.
  void Open(std::string_view name) { file_.Open(name, Access::kRead); }
  void Close() { file_.Close(); }
  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& name() const { return file_.name(); }
  void Rewind() { file_.Rewind(); }

  // No character left, or the next one is a Ctrl-Z.
  bool AtEnd();
  Text ReadLine();
  // The next line at the end of `bytes`, cut as ReadLine cuts it.
  void AppendLine(Text& bytes);
  // Every line to the end of the file so, each one's end in `bytes` into `ends`:
  // the same as AppendLine and a push of the size until AtEnd.
  void AppendLines(Text& bytes, std::vector<std::size_t>& ends);
  // The size the file had when it was opened.
  long long Size() const { return file_.Size(); }

 private:
  ByteReader file_;
};

class TextWriter {
 public:
  void Create(std::string_view name) { file_.Create(name); }
  void Append(std::string_view name) { file_.Append(name); }
  void Write(std::string_view text) { file_.Write(text); }
  void WriteLine(std::string_view text = {}) {
    file_.Write(text);
    file_.Write("\r\n");
  }
  void Close() { file_.Close(); }
  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& name() const { return file_.name(); }

 private:
  ByteWriter file_;
};

}  // namespace krokit
