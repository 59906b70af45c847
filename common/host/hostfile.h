#pragma once
// One open file of the host, and the one way the kit opens, reads and writes
// files. It is closed when its owner goes, moves but is never copied, and is
// never made from a bare handle, so no path leaks one. Paths here are host paths
// and failures are DOS codes; DOS names and their lookup without case are dosfs's.
// hostfile_posix.cpp holds it on a POSIX descriptor; a Windows twin on a HANDLE.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace krokit {

// How a file is opened. kCreate makes the file or empties it (a file the run may
// replace keeps its permissions); kAppend reads an existing one and writes after
// its end, wherever others have written meanwhile. kTemporary is for a file of
// the run's own under a fixed name: what stands under the name (a link, never
// followed) is removed and the file made anew, so no write goes anywhere else; a
// directory or a read-only file there is code 5. kCreateNew makes a file only
// where no entry at all stands under the name (code 5 where one does).
enum class Access { kRead, kReadWrite, kCreate, kAppend, kCreateNew, kTemporary };

class HostFile {
 public:
  HostFile() = default;
  HostFile(HostFile&& other) noexcept;
  HostFile& operator=(HostFile&& other) noexcept;
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;
  // Closes the file; a failure then is not reported (Close() reports it).
  ~HostFile();

  // 0, or the DOS code of the failure, the file then closed. Where the host has
  // no read-only attribute, a file whose owner write bit is clear is read-only:
  // only kRead opens it (else code 5). Nothing but a regular file is opened, and
  // nothing waited on: a directory, a FIFO or a device is code 5. kCreate and
  // kAppend, which write in place, refuse a link and a file that has another
  // name too (a hard link): code 5.
  int Open(const std::string& hostPath, Access access);
  bool IsOpen() const { return handle_ != kNoHandle; }

  // Up to `count` bytes at the current offset: how many, 0 at the end, -1 on a failure.
  long long Read(char* to, std::size_t count);
  // The same at `offset` from the start; the current offset stays where it was.
  long long ReadAt(long long offset, char* to, std::size_t count);
  // Every byte of `bytes` at the current offset; false on a failure (a full disk).
  bool Write(std::string_view bytes);
  // The current offset moved to `offset` from the start.
  bool Seek(long long offset);
  // The size of a regular file now; 0 for anything else (a device, a pipe).
  long long Size() const;
  bool Truncate(long long size);
  // What was written, and the size, on the disk itself; true where the file
  // cannot be sent there (a device).
  bool Sync();
  // False when the host reports a failure (what was written may not be whole).
  bool Close();

 private:
  static constexpr std::intptr_t kNoHandle = -1;
  std::intptr_t handle_ = kNoHandle;  // the descriptor (POSIX) or HANDLE (Windows)
};

}  // namespace krokit
