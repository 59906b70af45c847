#pragma once
// The games of a PBN file as the scoring programs read them. A game is all its own
// tags, wherever they stand in it; it ends where the next game begins (at an Event
// tag, or at a Board tag when the game at hand has one already) or where the file
// ends, and is handed on only then, as if its Play tag stood at its end.

#include <optional>
#include <string_view>

#include "common/base/text.h"
#include "common/scoring/tagscan.h"

namespace krokit {

// The tags the scoring programs read, by their whole names.
enum class ScoringTag : unsigned char {
  kOther, kEvent, kBoard, kSouth, kVulnerable, kDeclarer, kContract, kResult, kScore, kPlay, kDate
};
ScoringTag ScoringTagNamed(std::string_view name);

struct PbnGame {
  // An Event tag: the first of the file as its name, blank and quoted value; the
  // later ones, which nothing shows, empty.
  std::optional<Text> event;
  std::optional<Text> board;
  std::optional<Text> south;
  std::optional<Text> vulnerable;
  std::optional<Text> declarer;
  std::optional<Text> contract;
  std::optional<Text> result;
  std::optional<Text> scoreTag;  // the Score tag as read: `Score "NS 420"]`
  // The game's first Date value, for a page's title; it begins no game and makes
  // none that has no other tag.
  std::optional<Text> date;
  bool hasPlay = false;
  Text lead = "--";  // the card led; "--" without a Play tag
  void Clear() {
    for (std::optional<Text>* field :
         {&event, &board, &south, &vulnerable, &declarer, &contract, &result, &scoreTag, &date})
      field->reset();
    hasPlay = false;
    lead = "--";
  }
  bool EventOnly() const {
    return event && !board && !south && !vulnerable && !declarer && !contract && !result &&
           !scoreTag && !hasPlay;
  }
  bool empty() const {
    return !event && !board && !south && !vulnerable && !declarer && !contract && !result &&
           !scoreTag && !hasPlay;
  }
};

// A value with control bytes (one that spans lines, a tab) with blanks for them,
// so that no report line holds one.
Text Printable(Text value);

// Gathers the tags of one game after another. A value "#" is the previous game's
// value of the same tag; control bytes in a value become blanks, so that no report
// line holds one.
class GameBuilder {
 public:
  // At a tag the scanner has just read the name of: its value taken. True when the
  // tag begins a new game and so completes the one before, which `complete` then
  // holds.
  bool Take(TagScanner& pbn, PbnGame& complete);
  // At the end of the file: the game at hand, false when it holds no tag but an
  // Event tag.
  bool Finish(PbnGame& complete);

 private:
  void Begin(PbnGame& complete);
  // The game at hand and the one before, in turn in either place: a game's values
  // are written where it stands and never moved.
  PbnGame& current() { return games_[at_]; }
  PbnGame& previous() { return games_[1 - at_]; }
  PbnGame games_[2];
  int at_ = 0;
  bool eventMet_ = false;
};

// The games of a PBN source, from where it stands to its end.
class GameReader {
 public:
  explicit GameReader(TagScanner& pbn) : pbn_(pbn) {}
  // The next complete game; false at the end of the file.
  bool Next(PbnGame& game);

 private:
  TagScanner& pbn_;
  GameBuilder builder_;
  bool finished_ = false;
};

// The texts of the game at hand that the report lines show and score with. The
// event is the file's first Event tag ("nil" before one).
struct GameTags {
  Text eventText = "nil";  // the first Event tag's name, blank and quoted value
  Text boardText;
  Text declarerText;
  Text contractText;
  Text resultText;
  Text scoreText;          // North-South, at most five characters
  Text lead = "  ";        // the card led
  Text southName;          // the South tag that wrote the file heading
};

// The Event tag is sought while the event text is "nil".
inline bool EventSought(const GameTags& tags) { return tags.eventText == "nil"; }

}  // namespace krokit
