#pragma once
// Files read and written as bytes: carriage returns, line feeds and Ctrl-Z are data,
// the end is the file size, and reading past it is a failure (code 100).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/dosfs.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace krokit {

// A set of byte values to stop at, with the values listed for a vector search.
struct ByteSet {
  explicit ByteSet(std::string_view bytes) {
    for (char c : bytes) {
      if (marked[static_cast<unsigned char>(c)]) continue;
      marked[static_cast<unsigned char>(c)] = true;
      if (count < sizeof list) list[count++] = c;
      else vectorable = false;
    }
#if defined(__SSE2__)
    for (std::size_t k = 0; k < count; ++k) needles[k] = _mm_set1_epi8(list[k]);
#endif
  }
  bool marked[256] = {};
  char list[8] = {};
  std::size_t count = 0;
  bool vectorable = true;
#if defined(__SSE2__)
  __m128i needles[8] = {};
#endif
};

// Index of the first byte of data[from, to) that is in `stop`, or `to`.
inline std::size_t FindAny(const char* data, std::size_t from, std::size_t to, const ByteSet& stop) {
  std::size_t i = from;
#if defined(__SSE2__)
  if (stop.vectorable && stop.count > 0) {
    for (; i + 16 <= to; i += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      __m128i hits = _mm_cmpeq_epi8(block, stop.needles[0]);
      for (std::size_t k = 1; k < stop.count; ++k)
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, stop.needles[k]));
      const int mask = _mm_movemask_epi8(hits);
      if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
  }
#endif
  for (; i < to; ++i)
    if (stop.marked[static_cast<unsigned char>(data[i])]) return i;
  return to;
}

// Bit k set when data[k] is in `stop`, for the 64 bytes at `data`.
inline std::uint64_t MatchMask64(const char* data, const ByteSet& stop) {
#if defined(__SSE2__)
  if (stop.vectorable) {
    const __m128i* blocks = reinterpret_cast<const __m128i*>(data);
    const __m128i b0 = _mm_loadu_si128(blocks), b1 = _mm_loadu_si128(blocks + 1);
    const __m128i b2 = _mm_loadu_si128(blocks + 2), b3 = _mm_loadu_si128(blocks + 3);
    __m128i h0 = _mm_setzero_si128(), h1 = h0, h2 = h0, h3 = h0;
    for (std::size_t k = 0; k < stop.count; ++k) {
      const __m128i needle = stop.needles[k];
      h0 = _mm_or_si128(h0, _mm_cmpeq_epi8(b0, needle));
      h1 = _mm_or_si128(h1, _mm_cmpeq_epi8(b1, needle));
      h2 = _mm_or_si128(h2, _mm_cmpeq_epi8(b2, needle));
      h3 = _mm_or_si128(h3, _mm_cmpeq_epi8(b3, needle));
    }
    auto bits = [](__m128i hits) {
      return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits)));
    };
    return bits(h0) | bits(h1) << 16 | bits(h2) << 32 | bits(h3) << 48;
  }
#endif
  std::uint64_t mask = 0;
  for (int k = 0; k < 64; ++k)
    if (stop.marked[static_cast<unsigned char>(data[k])]) mask |= std::uint64_t{1} << k;
  return mask;
}

class BackgroundReader;
class BackgroundWriter;

class ByteReader {
 public:
  ByteReader();
  ByteReader(const ByteReader&) = delete;
  ByteReader& operator=(const ByteReader&) = delete;
  ~ByteReader();

  // `access` is kRead or kReadWrite (a read-only file then fails with code 5).
  void Open(std::string_view name, Access access = Access::kRead);
  // Opened for reading at byte `offset` (from 0), read without a thread: for one
  // piece of a file that others read at the same time.
  void OpenAt(std::string_view name, long long offset);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& name() const { return name_; }
  // The size the file had when it was opened.
  long long Size() const { return size_; }
  // Bytes taken from the start of the file.
  long long Position() const { return base_ + static_cast<long long>(pos_); }

  bool AtEnd() { return !Fill(); }
  // The next byte; past the end the run-time error, code 100.
  char ReadByte() {
    if (!Fill()) FailPastEnd();
    return buffer_[pos_++];
  }
  // The next byte into `c`; false at the end (nothing read).
  bool Next(char& c) {
    if (!Fill()) return false;
    c = buffer_[pos_++];
    return true;
  }
  // The next `count` bytes into `out` when they are already buffered; else false
  // and nothing taken.
  bool TakeBuffered(char* out, std::size_t count) {
    if (length_ - pos_ < count) return false;
    for (std::size_t i = 0; i < count; ++i) out[i] = buffer_[pos_ + i];
    pos_ += count;
    return true;
  }
  // The bytes read ahead and not yet taken (empty only at the end), and taking
  // `count` of them: for copying runs of bytes at once.
  std::string_view Buffered() {
    if (!Fill()) return {};
    return std::string_view(buffer_.data() + pos_, length_ - pos_);
  }
  void Skip(std::size_t count) { pos_ += count; }
  // The next byte without taking it; false at the end.
  bool Peek(char& c) {
    if (!Fill()) return false;
    c = buffer_[pos_];
    return true;
  }
  // Back to the first byte.
  void Rewind();

 private:
  // A file of at least this size is read ahead by a thread of its own.
  static constexpr long long kAheadFrom = 1 << 20;
  bool Fill() { return pos_ < length_ || Refill(); }
  bool Refill();
  [[noreturn]] void FailPastEnd() const;
  void StopAhead();

  int fd_ = -1;
  std::string name_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t length_ = 0;
  long long base_ = 0;  // the file offset of buffer_[0]
  long long size_ = 0;
  bool readAhead_ = false;  // until the thread has met the end once
  std::unique_ptr<BackgroundReader> ahead_;
};

class ByteWriter {
 public:
  ByteWriter();
  ByteWriter(const ByteWriter&) = delete;
  ByteWriter& operator=(const ByteWriter&) = delete;
  // Flushes what was written (a run that stops keeps it) and closes.
  ~ByteWriter();

  // Creates the file empty, replacing one of that name (not a read-only one).
  void Create(std::string_view name);
  // Opens an existing file to write after its end; a Ctrl-Z as its last byte is
  // written over, so that what is appended stays inside the text.
  void Append(std::string_view name);
  void Write(std::string_view bytes);
  void Put(char c) {
    pending_.push_back(c);
    if (pending_.size() >= kFlushSize) Flush();
  }
  // Everything on disk and the file closed, or the run-time error (code 101).
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& name() const { return name_; }

 private:
  // From its first full chunk on, a file is written by a thread of its own while
  // the next chunk is filled. Large writes let the page cache take the bytes in
  // fewer, larger pieces, also when they are sent to the disk.
  static constexpr std::size_t kFlushSize = 1 << 20;
  void Flush();
  void WriteNow(std::string& bytes);
  void Finish();

  int fd_ = -1;
  std::string name_;
  std::string pending_;
  std::unique_ptr<BackgroundWriter> behind_;
};

}  // namespace krokit
