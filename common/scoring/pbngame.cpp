#include "common/scoring/pbngame.h"

#include <utility>

namespace krokit {

namespace {

struct NamedTag {
  std::string_view name;
  ScoringTag tag;
};

constexpr NamedTag kScoringTags[] = {
    {"Event", ScoringTag::kEvent},       {"Board", ScoringTag::kBoard},
    {"South", ScoringTag::kSouth},       {"Vulnerable", ScoringTag::kVulnerable},
    {"Declarer", ScoringTag::kDeclarer}, {"Contract", ScoringTag::kContract},
    {"Result", ScoringTag::kResult},     {"Score", ScoringTag::kScore},
    {"Play", ScoringTag::kPlay},         {"Date", ScoringTag::kDate},
};

// The field of a game that holds a tag's value.
std::optional<Text>* FieldOf(PbnGame& game, ScoringTag tag) {
  switch (tag) {
    case ScoringTag::kEvent: return &game.event;
    case ScoringTag::kBoard: return &game.board;
    case ScoringTag::kSouth: return &game.south;
    case ScoringTag::kVulnerable: return &game.vulnerable;
    case ScoringTag::kDeclarer: return &game.declarer;
    case ScoringTag::kContract: return &game.contract;
    case ScoringTag::kResult: return &game.result;
    case ScoringTag::kScore: return &game.scoreTag;
    case ScoringTag::kDate: return &game.date;
    case ScoringTag::kPlay:
    case ScoringTag::kOther: break;
  }
  return nullptr;
}

}  // namespace

Text Printable(Text value) {
  for (char& c : value) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  return value;
}

ScoringTag ScoringTagNamed(std::string_view name) {
  // Most tags are none of these: their first letter or length already tells.
  for (const NamedTag& named : kScoringTags)
    if (!name.empty() && named.name[0] == name[0] && named.name == name) return named.tag;
  return ScoringTag::kOther;
}

void GameBuilder::Begin(PbnGame& complete) {
  if (!current_.board) current_.board = previous_.board;
  previous_ = std::move(current_);
  current_ = PbnGame();
  complete = previous_;
}

// The rest of the tag read; its value, or the previous game's for "#". None when
// the file ends inside the tag.
std::optional<Text> GameBuilder::Value(TagScanner& pbn, const std::optional<Text>& previous) {
  if (!pbn.ReadTagRest()) return std::nullopt;
  Text value = Printable(pbn.TakeQuotedValue());
  if (value == "#" && previous) return previous;
  return std::optional<Text>(std::move(value));
}

bool GameBuilder::Take(TagScanner& pbn, PbnGame& complete) {
  const ScoringTag tag = ScoringTagNamed(pbn.TagName);
  if (tag == ScoringTag::kOther) return false;
  pbn.KeepName();
  if (tag == ScoringTag::kDate) {
    const std::optional<Text> date = Value(pbn, previous_.date);
    if (date && !current_.date) current_.date = date;
    return false;
  }
  // An Event tag begins a game; so does any tag the game at hand holds already
  // (files without Event tags, games without Board tags).
  std::optional<Text>* field = FieldOf(current_, tag);
  // A game of an Event tag alone (a file's heading of Event, Site and Date) is
  // none: the next Event tag goes on in it.
  const bool begins = tag == ScoringTag::kEvent ? !current_.empty() && !current_.EventOnly()
                      : tag == ScoringTag::kPlay ? current_.hasPlay
                                                 : field->has_value();
  if (tag == ScoringTag::kPlay) {
    // A Play tag cut off by the end of the file still makes a game.
    const bool whole = pbn.ReadTagRest();
    const Text lead = whole ? pbn.TakeOpeningLead() : Text("  ");
    if (begins) Begin(complete);
    current_.hasPlay = true;
    current_.lead = lead;
    return begins;
  }
  std::optional<Text> value;
  if (tag == ScoringTag::kEvent) {
    Text event;
    if (eventMet_ ? pbn.ReadTagRest() : pbn.TakeTagText(event)) {
      value = eventMet_ ? Text() : Printable(std::move(event));
      eventMet_ = true;
    }
  } else if (tag == ScoringTag::kScore) {
    if (pbn.ReadTagRest()) {
      const std::optional<Text>& previous = begins ? current_.scoreTag : previous_.scoreTag;
      if (pbn.TakeQuotedValue() == "#" && previous) value = previous;
      else value = Printable(Text(pbn.TagBuffer.view()));
    }
  } else {
    value = Value(pbn, begins ? *field : *FieldOf(previous_, tag));
  }
  if (!value) return false;
  // Of a heading's Event and the first game's, the first is the file's.
  if (tag == ScoringTag::kEvent && current_.event && !begins) return false;
  if (begins) Begin(complete);
  *FieldOf(current_, tag) = std::move(value);
  return begins;
}

bool GameBuilder::Finish(PbnGame& complete) {
  if (current_.empty()) return false;
  Begin(complete);
  return true;
}

bool GameReader::Next(PbnGame& game) {
  if (finished_) return false;
  while (pbn_.NextTag())
    if (builder_.Take(pbn_, game)) return true;
  finished_ = true;
  return builder_.Finish(game);
}

}  // namespace krokit
