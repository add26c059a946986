/*
 * Turns the two texts of an item changed on both sides into words for the user. ConflictLine has
 * DescribeConflictSide parse each text into a ConflictSide, formats the dates and times with
 * WhenText, and names the time once when both sides agree. An empty text means the item was
 * deleted on that side and gives no ConflictSide. A text that cannot be parsed still gives one,
 * with the parser's error as its words.
 */
#include "sync/conflict_text.h"

#include "ical/times.h"
#include "notes/note_time.h"
#include "sync/local_items.h"

namespace calsync {
namespace {

// The series' entry without a RECURRENCE-ID (else its first entry).
icalcomponent* MasterOf(icalcomponent* calendar) {
  // The first entry serves as a fallback and gives way only to one without a RECURRENCE-ID; once
  // such an entry is held, no later one replaces it. With no entries the result is null.
  icalcomponent* master = nullptr;
  for (icalcomponent* c : ComponentsOf(calendar)) {
    const bool exception = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) != nullptr;
    if (master == nullptr || (!exception && icalcomponent_get_first_property(master, ICAL_RECURRENCEID_PROPERTY))) {
      master = c;
    }
  }
  return master;
}

ConflictSide SeriesSide(icalcomponent* calendar, const ical::LocalZone& zone) {
  ConflictSide side;
  side.kind = ConflictSide::Kind::Series;
  side.what = "\"\"";
  icalcomponent* master = MasterOf(calendar);
  if (master == nullptr) return side;
  side.repeats = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY) != nullptr;
  const icaltimetype start = icalcomponent_get_dtstart(master);
  if (!icaltime_is_null_time(start)) {
    side.allDay = icaltime_is_date(start) != 0;
    // A whole-day start names a day, not a moment, and converting it could move it to a
    // neighbouring day, so only timed starts go through zone.
    const icaltimetype local = side.allDay ? start : zone.ToLocal(start);
    side.date = ical::DateOf(local);
    side.hour = side.allDay ? 0 : local.hour;
    side.minute = side.allDay ? 0 : local.minute;
  }
  const char* summary = icalcomponent_get_summary(master);
  side.what = QuotedLine(summary ? summary : "");
  return side;
}

// "2026-12-17 9:30 AM", "2026-12-17 (all day) (repeats)", "2026-12-17 (diary)".
std::string WhenText(const ConflictSide& side) {
  std::string when;
  if (side.date) {
    when = calendar::IsoText(*side.date);
    if (side.kind == ConflictSide::Kind::Day) {
      when += " (diary)";
    } else if (side.allDay) {
      when += " (all day)";
    } else {
      when += " " + notes::TimeText(side.hour, side.minute);
    }
  }
  // A series without a start still says that it repeats; the space is needed only after a date.
  if (side.repeats) when += when.empty() ? "(repeats)" : " (repeats)";
  return when;
}

}  // namespace

std::string QuotedLine(std::string text) {
  // Without a line break find_first_of gives npos, and substr then keeps the whole text.
  text = text.substr(0, text.find_first_of("\r\n"));
  if (text.size() > 60) {
    // 57 bytes and three dots make 60, quotes not counted. A byte of the form 10xxxxxx continues a
    // UTF-8 character, so cut moves back to that character's first byte: with a three-byte
    // character at bytes 56 to 58, cut goes from 57 to 56 and the character is dropped whole.
    std::size_t cut = 57;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut) + "...";
  }
  return "\"" + text + "\"";
}

std::optional<ConflictSide> DescribeConflictSide(const std::string& text,
                                                 const ical::LocalZone& zone) {
  if (text.empty()) return std::nullopt;
  const IncomingItem item = ReadIncomingItem(text, zone);
  ConflictSide side;
  if (!item.ok()) {
    side.kind = ConflictSide::Kind::Unreadable;
    side.what = "(unreadable: " + item.error + ")";
    return side;
  }
  switch (item.kind) {
    case ItemKind::Note:
      side.kind = ConflictSide::Kind::Note;
      side.date = item.date;
      side.hour = item.hour;
      side.minute = item.minute;
      side.what = "\"" + item.note + "\"";
      return side;
    case ItemKind::Day:
      side.kind = ConflictSide::Kind::Day;
      side.date = item.date;
      side.what = QuotedLine(item.dayText);
      return side;
    case ItemKind::Series:
      return SeriesSide(item.calendar.get(), zone);
  }
  return side;
}

std::string ConflictLine(const ConflictItem& item, const ical::LocalZone& zone) {
  const std::optional<ConflictSide> mine = DescribeConflictSide(item.localText, zone);
  const std::optional<ConflictSide> theirs = DescribeConflictSide(item.serverText, zone);
  const std::string mineWhen = mine ? WhenText(*mine) : "";
  const std::string theirWhen = theirs ? WhenText(*theirs) : "";
  const std::string hereText = mine ? "here " + mine->what : "deleted here";
  const std::string thereText = theirs ? "on the server " + theirs->what : "deleted on the server";
  // The times are compared as printed. When they match or one side is deleted, one time leads the
  // line, and the UID takes its place if there is no time to show.
  if (!mine || !theirs || mineWhen == theirWhen) {
    const std::string when = mine ? mineWhen : theirWhen;
    return (when.empty() ? item.uid : when) + ": " + hereText + ", " + thereText;
  }
  return "here " + mineWhen + " " + mine->what + "; on the server " + theirWhen + " " + theirs->what;
}

}  // namespace calsync
