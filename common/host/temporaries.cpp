#include <csignal>
#include <cstring>

#include "common/host/temporaryhost.h"

namespace krokit::host {

namespace {

// A fixed table, so that a signal handler may read it: a slot's path is written
// whole before the slot is marked taken. A run has at most a few temporary files
// (mergeboards three, results two); a path that does not fit is not remembered.
constexpr std::size_t kPathBytes = 4096;
char paths[kTemporarySlots][kPathBytes];
volatile std::sig_atomic_t taken[kTemporarySlots];

}  // namespace

void RememberTemporary(const std::string& path) {
  if (path.size() >= kPathBytes) return;
  int free = -1;
  for (int slot = 0; slot < kTemporarySlots; ++slot) {
    if (taken[slot] && path == paths[slot]) return;
    if (!taken[slot] && free < 0) free = slot;
  }
  if (free < 0) return;
  std::memcpy(paths[free], path.c_str(), path.size() + 1);
  taken[free] = 1;
}

void ForgetTemporary(const std::string& path) {
  for (int slot = 0; slot < kTemporarySlots; ++slot)
    if (taken[slot] && path == paths[slot]) taken[slot] = 0;
}

const char* TemporaryAt(int slot) { return taken[slot] ? paths[slot] : nullptr; }

void ForgetTemporaryAt(int slot) { taken[slot] = 0; }

}  // namespace krokit::host
