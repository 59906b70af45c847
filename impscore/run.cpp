#include "impscore/run.h"

namespace krokit::impscore {

int RunImpScore(const std::string& argument, bool page) {
  ImpScoreRun run;
  StartUp(run, argument, page);
  Scan(run);
  // A report known to be wrong (the notes said why) ends the run with status 1.
  return EndOfInput(run) ? 0 : 1;
}

}  // namespace krokit::impscore
