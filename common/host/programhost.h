#pragma once
// What the program frame needs from the host before a run.

namespace krokit::host {

// POSIX: a file grown past `ulimit -f` fails its write (code 101) instead of
// killing the run. Windows: stdin, stdout and stderr in binary mode, so that every
// byte is the one the program wrote (no CR before LF, no Ctrl-Z as an end).
// Both: a stop by signal (SIGINT, SIGTERM, SIGHUP) or console event (Ctrl-C,
// Ctrl-Break, the console closed) erases the run's temporary files first.
void PrepareProcess();

// Whether "/?" asks for the help, as it does of every Windows console program;
// elsewhere it is a file name like any other.
extern const bool kSlashQuestionIsHelp;

}  // namespace krokit::host
