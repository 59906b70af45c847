// results: scores the robot's games in every PBN file of the current directory
// in matchpoints against the club listing of the same boards, and writes the game
// lines and the standings after every board into results.res.

#include <string>
#include <vector>

#include "common/dos/program.h"
#include "results/run.h"

int main(int argc, char** argv) {
  const krokit::ProgramInfo info{
      "results", "results",
      "Scores every *.pbn file of the current directory in matchpoints against its club\n"
      "listing (the same name ending in .txt, else the first *.txt) and writes the game\n"
      "lines and the standings after each board to results.res.",
      {{"--html", "also write results.html: the standings as charts and tables"}}};
  return krokit::RunProgram(argc, argv, info, [](const std::vector<std::string>&) {
    return krokit::results::RunResults(krokit::OptionGiven("--html"));
  });
}
