#pragma once
// The temporary files of the run, by host path, so that every stop the program
// takes erases them: a run-time error (the program frame), SIGINT, SIGTERM and
// SIGHUP (POSIX), Ctrl-C, Ctrl-Break and closing the console (Windows). A file the
// run keeps on purpose, or has renamed or erased, is forgotten first.

#include <string>

namespace krokit::host {

void RememberTemporary(const std::string& path);
void ForgetTemporary(const std::string& path);
// Erases every temporary file still remembered and forgets it. Safe in a signal
// handler: it only reads the fixed table and calls the host's erase.
void EraseTemporaries();

// The remembered paths, for EraseTemporaries of each host: slot `slot` of
// kTemporarySlots, nullptr where the slot is free.
constexpr int kTemporarySlots = 16;
const char* TemporaryAt(int slot);
void ForgetTemporaryAt(int slot);

}  // namespace krokit::host
