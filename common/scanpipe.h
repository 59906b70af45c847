#pragma once
// The scan of the scoring programs on a thread of its own: it keeps texts of its
// own and hands on each game and file heading it meets, with the texts it then
// had, for the caller to score and write in the same order.

#include <cstdint>
#include <string_view>

#include "common/pipeline.h"
#include "common/tagscan.h"

namespace krokit {

struct TagEvent {
  enum class Kind { kGame, kHeading, kStop };
  Kind kind = Kind::kGame;
  TagTexts texts;
  // A game's outcome where a scan's thread could work it out: its board number,
  // its points, and its report line after the player's name (kept by the list
  // the event came in).
  bool prepared = false;
  std::int16_t boardNumber = 0;
  double points = 0;
  std::string_view line;

  // The event's texts into `run`: a game's, or all of them. A game leaves the
  // event and South texts of `run` as they were; only a heading reads them.
  void MoveTextsTo(TagTexts& run) {
    if (kind == Kind::kGame) run.SwapGameTexts(texts);
    else run.Swap(texts);
  }
};

using TagPipe = EventPipe<TagEvent>;

// The tag tests' actions on the scan's thread: each game and file heading to
// `sink`, whose Next() gives the event to fill in (a TagPipe::Emitter, or a list).
template <class Sink>
struct HandOn {
  HandOn(Sink& to, const TagTexts& from, bool met = false) : sink(to), texts(from), gameMet(met) {}

  Sink& sink;
  const TagTexts& texts;
  bool gameMet;

  void Game() {
    Hand(TagEvent::Kind::kGame);
    gameMet = true;
  }
  void Heading() { Hand(TagEvent::Kind::kHeading); }
  // The scan ends here, early.
  void Stop() { Hand(TagEvent::Kind::kStop); }
  bool BeforeFirstGame() const { return !gameMet; }

 private:
  void Hand(TagEvent::Kind kind) {
    TagEvent& event = sink.Next();
    event.kind = kind;
    if (kind == TagEvent::Kind::kGame) {
      // What a game is scored and written with (see MoveTextsTo).
      event.texts.boardText = texts.boardText;
      event.texts.declarerText = texts.declarerText;
      event.texts.contractText = texts.contractText;
      event.texts.resultText = texts.resultText;
      event.texts.scoreText = texts.scoreText;
      event.texts.lead = texts.lead;
    } else {
      event.texts = texts;
    }
  }
};

}  // namespace krokit
