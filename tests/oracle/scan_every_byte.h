#pragma once
// The scan as the scoring programs' description gives it: a recognition step for
// every byte of the PBN file, none passed over, each running every test in turn.
// The programs pass over the bytes that start no test and go on to a tag only
// from a key that is one; both must capture the same.

#include "common/scoring/tagscan.h"

namespace krokit::oracle {

// One recognition step as described: every test in its order looks at CurrentChar
// as the tests before it left it.
template <class Program>
bool DescribedScoringTests(TagScanner& pbn, GameTags& tags, Program& program) {
  if (pbn.CurrentChar == 'B' && pbn.ReadTagKey() && pbn.KeyIs("Boar") && pbn.ReadTagRest()) {
    if (!program.BoardTag()) return false;
    tags.boardText = pbn.TakeQuotedValue();
  }
  if (pbn.CurrentChar == 'E' && EventSought(tags) && pbn.ReadTagKey() && pbn.KeyIs("Even")) {
    Text event;
    if (pbn.TakeTagText(event)) tags.eventText = event;
  }
  if (pbn.CurrentChar == 'D' && pbn.ReadTagKey() && pbn.KeyIs("Decl") && pbn.ReadTagRest())
    tags.declarerText = pbn.TakeQuotedValue();
  if (pbn.CurrentChar == 'C' && pbn.ReadTagKey() && pbn.KeyIs("Cont") && pbn.ReadTagRest())
    tags.contractText = pbn.TakeQuotedValue();
  if (pbn.CurrentChar == 'R' && pbn.ReadTagKey() && pbn.KeyIs("Resu") && pbn.ReadTagRest())
    tags.resultText = pbn.TakeQuotedValue();
  if (pbn.CurrentChar == 'P' && pbn.ReadTagKey() && pbn.KeyIs("Play")) program.PlayTag(pbn);
  if (pbn.CurrentChar == 'S' && pbn.ReadTagKey()) {
    if (program.BeforeFirstGame() && tags.boardText == "1" && pbn.KeyIs("Sout") &&
        pbn.ReadTagRest()) {
      tags.southName = pbn.TakeQuotedValue();
      program.FileHeading();
    }
    if (pbn.KeyIs("Scor")) program.ScoreTag(pbn);
  }
  return true;
}

template <class Program>
bool ScanEveryByte(TagScanner& pbn, GameTags& tags, Program& program) {
  while (!pbn.AtEnd()) {
    pbn.BeginStep();
    if (!DescribedScoringTests(pbn, tags, program)) return false;
  }
  return true;
}

}  // namespace krokit::oracle
