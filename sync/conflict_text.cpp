#include "sync/conflict_text.h"

#include "notes/note_time.h"
#include "sync/local_items.h"

namespace calsync {
namespace {

struct Told {
  std::string when;  // "2026-12-17 9:30 AM"
  std::string what;  // "\"Dentist\""
};

// A diary text or a long summary in a line: its first line, 60 bytes at most.
std::string Short(std::string text) {
  text = text.substr(0, text.find_first_of("\r\n"));
  if (text.size() > 60) {
    std::size_t cut = 57;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut) + "...";
  }
  return "\"" + text + "\"";
}

std::string DateText(const icaltimetype& time) {
  return calendar::IsoText(calendar::Date{time.year, time.month, time.day});
}

Told TellSeries(icalcomponent* calendar, const exchange::LocalZone& zone) {
  Told told{"", "\"\""};
  icalcomponent* first = nullptr;
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
    const icalcomponent_kind kind = icalcomponent_isa(c);
    if (kind != ICAL_VEVENT_COMPONENT && kind != ICAL_VTODO_COMPONENT && kind != ICAL_VJOURNAL_COMPONENT) {
      continue;
    }
    if (first == nullptr || icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) == nullptr) {
      if (first == nullptr || icalcomponent_get_first_property(first, ICAL_RECURRENCEID_PROPERTY)) first = c;
    }
  }
  if (first == nullptr) return told;
  const icaltimetype start = icalcomponent_get_dtstart(first);
  if (!icaltime_is_null_time(start)) {
    if (icaltime_is_date(start)) {
      told.when = DateText(start) + " (all day)";
    } else {
      const icaltimetype local = zone.ToLocal(start);
      told.when = DateText(local) + " " + notes::TimeText(local.hour, local.minute);
    }
  }
  if (icalcomponent_get_first_property(first, ICAL_RRULE_PROPERTY) != nullptr) {
    told.when += told.when.empty() ? "(repeats)" : " (repeats)";
  }
  const char* summary = icalcomponent_get_summary(first);
  told.what = Short(summary ? summary : "");
  return told;
}

Told Tell(const std::string& text, const exchange::LocalZone& zone) {
  const IncomingItem item = ReadIncomingItem(text, zone);
  if (!item.ok()) return Told{"", "(unreadable: " + item.error + ")"};
  switch (item.kind) {
    case ItemKind::Note:
      return Told{calendar::IsoText(item.date) + " " + notes::TimeText(item.hour, item.minute),
                  "\"" + item.note + "\""};
    case ItemKind::Day:
      return Told{calendar::IsoText(item.date) + " (diary)", Short(item.dayText)};
    case ItemKind::Series:
      return TellSeries(item.calendar.get(), zone);
  }
  return {};
}

}  // namespace

std::string ConflictLine(const ConflictItem& item, const exchange::LocalZone& zone) {
  const bool here = !item.localText.empty();
  const bool there = !item.serverText.empty();
  const Told mine = here ? Tell(item.localText, zone) : Told{};
  const Told theirs = there ? Tell(item.serverText, zone) : Told{};
  const std::string hereText = here ? "here " + mine.what : "deleted here";
  const std::string thereText = there ? "on the server " + theirs.what : "deleted on the server";
  if (!here || !there || mine.when == theirs.when) {
    const std::string when = here ? mine.when : theirs.when;
    return (when.empty() ? item.uid : when) + ": " + hereText + ", " + thereText;
  }
  return "here " + mine.when + " " + mine.what + "; on the server " + theirs.when + " " + theirs.what;
}

}  // namespace calsync
