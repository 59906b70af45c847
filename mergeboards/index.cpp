#include "index.h"

namespace krokit::mergeboards {

void TextIndex::IndexNextText(LineFile& file) {
  file.Seek(next_);
  const TextFacts facts = ScanGameText(file, [](const Line&) {});
  texts_.push_back({facts.offset, running_, facts.clean});
  if (facts.hasBoard) firstWithBoard_.emplace(facts.board, texts_.size() - 1);
  running_ = Then(running_, facts.effect);
  next_ = facts.end;
  // As SeekBoard's loop: a file at its end after a text has no further text.
  complete_ = file.AtEnd();
}

std::size_t TextIndex::Find(LineFile& file, std::int16_t board) {
  auto known = firstWithBoard_.find(board);
  if (known != firstWithBoard_.end()) return known->second;
  while (!complete_) {
    IndexNextText(file);
    known = firstWithBoard_.find(board);
    if (known != firstWithBoard_.end()) return known->second;
  }
  return kNone;
}

}  // namespace krokit::mergeboards
