// addscore: a North-South Score tag after every Result tag of one PBN file.
#include "addscore/run.h"

#include "common/dos/dosfs.h"
#include "common/dos/folderlock.h"
#include "common/dos/program.h"

int main(int argc, char** argv) {
  krokit::ProgramInfo info{
      "addscore", "addscore FILE.pbn",
      "Inserts a North-South Score tag after every Result tag of FILE.pbn. The scores\n"
      "come in order from scores.sco beside FILE.pbn (one or more per line, separated\n"
      "by commas), then from the prompt. Scores left unused stay in scores.sco; the\n"
      "end of typed input stops the run before anything is changed.\n"
      "With --compute each score is computed from its game's Contract, Declarer,\n"
      "Result and Vulnerable by the laws of duplicate scoring instead.",
      {{"--compute", "compute the scores from the games (scores.sco neither read nor erased)"}}};
  return krokit::RunProgram(argc, argv, info, [](const std::vector<std::string>& arguments) {
    // "_Kro.pb_" lies in the current folder, "scores.sco" beside the input.
    krokit::LockFolder("");
    krokit::LockFolder(krokit::ArgumentDirectory(arguments[0]));
    return krokit::addscore::AddScores(arguments[0], krokit::OptionGiven("--compute"));
  });
}
