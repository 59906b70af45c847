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

void BlankControlBytes(Text& value) {
  for (char& c : value) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
}

// The rest of the tag read: its quoted value into `field`, in the room it has, or
// `previous` for "#"; `asRead` keeps the whole tag instead (a Score tag, for its
// side).
void TakeValue(TagScanner& pbn, std::optional<Text>& field, const std::optional<Text>& previous,
               bool asRead) {
  if (!field) field.emplace();
  pbn.TakeQuotedValue(*field);
  if (*field == "#" && previous) {
    field = previous;
    return;
  }
  if (asRead) field->assign(pbn.TagBuffer.view().data(), pbn.TagBuffer.size());
  BlankControlBytes(*field);
}

}  // namespace

Text Printable(Text value) {
  BlankControlBytes(value);
  return value;
}

ScoringTag ScoringTagNamed(std::string_view name) {
  // Most tags are none of these: their first letter or length already tells.
  for (const NamedTag& named : kScoringTags)
    if (!name.empty() && named.name[0] == name[0] && named.name == name) return named.tag;
  return ScoringTag::kOther;
}

void GameBuilder::Begin(PbnGame& complete) {
  if (!current().board) current().board = previous().board;
  // The one copy of a game: the caller's. The builder keeps it as the previous
  // game, for "#" and a missing Board tag, and begins the next in the other place.
  complete = current();
  at_ = 1 - at_;
  current().Clear();
}

bool GameBuilder::Take(TagScanner& pbn, PbnGame& complete) {
  const ScoringTag tag = ScoringTagNamed(pbn.TagName);
  if (tag == ScoringTag::kOther) return false;
  pbn.KeepName();
  if (tag == ScoringTag::kDate) {
    if (!pbn.ReadTagRest() || current().date) return false;
    TakeValue(pbn, current().date, previous().date, false);
    return false;
  }
  // An Event tag begins a game; so does any tag the game at hand holds already
  // (files without Event tags, games without Board tags).
  std::optional<Text>* field = FieldOf(current(), tag);
  // A game of an Event tag alone (a file's heading of Event, Site and Date) is
  // none: the next Event tag goes on in it.
  const bool begins = tag == ScoringTag::kEvent ? !current().empty() && !current().EventOnly()
                      : tag == ScoringTag::kPlay ? current().hasPlay
                                                 : field->has_value();
  if (tag == ScoringTag::kPlay) {
    // A Play tag cut off by the end of the file still makes a game.
    const bool whole = pbn.ReadTagRest();
    const Text lead = whole ? pbn.TakeOpeningLead() : Text("  ");
    if (begins) Begin(complete);
    current().hasPlay = true;
    current().lead = lead;
    return begins;
  }
  if (tag == ScoringTag::kEvent) {
    Text event;
    if (!(eventMet_ ? pbn.ReadTagRest() : pbn.TakeTagText(event))) return false;
    const bool first = !eventMet_;
    eventMet_ = true;
    // Of a heading's Event and the first game's, the first is the file's.
    if (current().event && !begins) return false;
    if (begins) Begin(complete);
    current().event.emplace(first ? Printable(std::move(event)) : Text());
    return begins;
  }
  if (!pbn.ReadTagRest()) return false;
  // "#" is the value of the game before: the one this tag completes, if it does.
  if (begins) Begin(complete);
  TakeValue(pbn, *FieldOf(current(), tag), *FieldOf(previous(), tag), tag == ScoringTag::kScore);
  return begins;
}

bool GameBuilder::Finish(PbnGame& complete) {
  // An Event tag alone at the end (a stub some exporters close the file with) is no game.
  if (current().empty() || current().EventOnly()) return false;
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
