#pragma once
// The scan as the scoring programs' description gives it: a recognition step for
// every byte of the PBN file, none passed over. The programs pass over the bytes
// that start no test; both must capture the same.

#include "common/tagscan.h"

namespace krokit::oracle {

template <class Program>
bool ScanEveryByte(TagScanner& pbn, GameTags& tags, Program& program) {
  while (!pbn.AtEnd()) {
    pbn.BeginStep();
    if (!TestScoringTags(pbn, tags, program)) return false;
  }
  return true;
}

}  // namespace krokit::oracle
