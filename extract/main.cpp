/*
 * Describes the program to RunProgram and gives it the body to run: the body locks the current
 * folder first, then passes the first argument to RunExtract and returns its result.
 */
#include "common/dos/folderlock.h"
#include "common/dos/program.h"
#include "extract/run.h"

int main(int argc, char** argv) {
  const krokit::ProgramInfo info{
      "extract", "extract FILE.pbn",
      "Files chosen games of FILE.pbn into one of the collections Good.pbn, Bad.pbn,\n"
      "Worse.pbn and Mail.pbn, in the directory named by the first line of\n"
      "c:\\extract.ini ($HOME/extract.ini unless KROKIT_DRIVE_C says otherwise).\n"
      "Pick the collection with one key (g, b, w or z, m; any other key: Mail.pbn),\n"
      "then type game numbers; each game is appended with its Board tag renumbered.\n"
      "A number above 100 first asks for a comment (end it with a line \"eoc\") and\n"
      "files the game 100 lower. 0 ends the run."};
  return krokit::RunProgram(argc, argv, info, [](const std::vector<std::string>& arguments) {
    // tmp.tmp and tmp2.tmp lie in the current folder.
    krokit::LockFolder("");
    krokit::extract::ExtractRun run;
    // The index is not checked here, so the body must be called with at least one argument.
    run.inputName = arguments[0];
    return krokit::extract::RunExtract(run);
  });
}
