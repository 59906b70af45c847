#include "impscore/run.h"

namespace krokit::impscore {

int RunImpScore(const std::string& argument, bool page) {
  ImpScoreRun run;
  StartUp(run, argument, page);
  if (!Scan(run)) {
    // The group in progress gets no standings; the run still ends normally.
    MissingPlayStop(run);
    return 0;
  }
  EndOfInput(run);
  return 0;
}

}  // namespace krokit::impscore
