// impscore: the cross-IMP report of one board-grouped PBN file, written beside it
// under the same name with "imp" for its last three characters.

#include "common/dos/program.h"
#include "impscore/run.h"

int main(int argc, char** argv) {
  const krokit::ProgramInfo info{
      "impscore", "impscore FILE.pbn",
      "Compares the games of every board of FILE.pbn, each player against every other,\n"
      "in IMPs, and writes the game lines and the standings after each board to the\n"
      "report FILE.imp (the argument with \"imp\" for its last three characters).",
      {{"--html", "also write FILE.html beside the report: the standings as charts and tables"}}};
  return krokit::RunProgram(argc, argv, info, [](const std::vector<std::string>& arguments) {
    return krokit::impscore::RunImpScore(arguments[0], krokit::OptionGiven("--html"));
  });
}
