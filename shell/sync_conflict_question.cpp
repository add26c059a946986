/*
 * Words the yes-or-no question for one calendar item that was changed both here and on the server.
 * SyncConflictQuestion turns the item's two texts into a Side apiece through SideOf, which leaves
 * a series to SeriesSide. It then compares the two sides to decide where the day is named, and
 * words the choice so that Yes stands for this computer's version. Nothing is changed here; the
 * result is just text for the caller to show.
 */
#include "shell/sync_conflict_question.h"

#include <optional>

#include "calendar/month_layout.h"
#include "notes/note_time.h"
#include "shell/opening_day.h"
#include "sync/local_items.h"

namespace {

using calsync::IncomingItem;
using calsync::ItemKind;

// "Wednesday, the Fifteenth (March, 1995)", as the window names a day.
std::string DayText(const calendar::Date& date) {
  // A date that gives no cursor is written in ISO form, so the question still names a day.
  const std::optional<calendar::CalendarCursor> cursor = CursorOfDate(date);
  if (!cursor) return calendar::IsoText(date);
  return calendar::DayHeading(*cursor) + " (" + calendar::MonthCaption(*cursor) + ")";
}

// A diary text or a long summary in a line: its first line, 60 bytes at most.
std::string Quoted(std::string text) {
  text = text.substr(0, text.find_first_of("\r\n"));
  if (text.size() > 60) {
    // 57 bytes and three dots make the 60 at most. A cut inside a UTF-8 character would leave
    // broken text, so it steps back over continuation bytes: with a three-byte character at bytes
    // 56 to 58, cut goes from 57 to 56 and the result has 59 bytes.
    std::size_t cut = 57;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut) + "...";
  }
  return "\"" + text + "\"";
}

struct Side {
  std::string noun;  // "note", "diary day", "repeating note", ...
  std::string when;
  std::string what;
};

// The series' first entry without a RECURRENCE-ID: its day, time and summary.
Side SeriesSide(icalcomponent* calendar) {
  Side side{"note", "", "\"\""};
  icalcomponent* master = nullptr;
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
    const icalcomponent_kind kind = icalcomponent_isa(c);
    if (kind != ICAL_VEVENT_COMPONENT && kind != ICAL_VTODO_COMPONENT && kind != ICAL_VJOURNAL_COMPONENT) {
      continue;
    }
    const bool exception = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) != nullptr;
    // The first entry is held until one that is no exception turns up. A series made up of
    // exceptions alone thus still gets a day and a summary.
    if (master == nullptr || (!exception && icalcomponent_get_first_property(master, ICAL_RECURRENCEID_PROPERTY))) {
      master = c;
    }
  }
  if (master == nullptr) return side;
  const bool repeats = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY) != nullptr;
  const icaltimetype start = icalcomponent_get_dtstart(master);
  if (!icaltime_is_null_time(start)) {
    side.when = DayText(calendar::Date{start.year, start.month, start.day});
    side.when += icaltime_is_date(start) ? std::string(", all day") : ", " + notes::TimeText(start.hour, start.minute);
    if (repeats) side.when += ", and after";
  }
  side.noun = repeats ? "repeating note" : icaltime_is_date(start) ? "all-day note" : "note";
  const char* summary = icalcomponent_get_summary(master);
  side.what = Quoted(summary ? summary : "");
  return side;
}

std::optional<Side> SideOf(const std::string& text, const exchange::LocalZone& zone) {
  // Empty text stands for a deletion and gives no Side. Text that cannot be read still gives one,
  // with the error in place of the summary, so it is not told as deleted.
  if (text.empty()) return std::nullopt;
  const IncomingItem item = calsync::ReadIncomingItem(text, zone);
  if (!item.ok()) return Side{"note", "", "(unreadable: " + item.error + ")"};
  switch (item.kind) {
    case ItemKind::Note:
      return Side{"note", DayText(item.date) + ", " + notes::TimeText(item.hour, item.minute),
                  "\"" + item.note + "\""};
    case ItemKind::Day:
      return Side{"diary day", DayText(item.date), Quoted(item.dayText)};
    case ItemKind::Series:
      return SeriesSide(item.calendar.get());
  }
  return std::nullopt;
}

}  // namespace

std::string SyncConflictQuestion(const calsync::ConflictItem& item, const exchange::LocalZone& zone) {
  const std::optional<Side> mine = SideOf(item.localText, zone);
  const std::optional<Side> theirs = SideOf(item.serverText, zone);
  const Side& first = mine ? *mine : theirs ? *theirs : Side{"note", "", ""};
  // With the same day and time on both sides, the day is told once above them; when they differ,
  // each side carries its own. A deleted side has no day to compare, so it never sets them apart.
  const bool apart = mine && theirs && mine->when != theirs->when;
  auto told = [apart](const std::optional<Side>& side) {
    if (!side) return std::string("deleted");
    return apart && !side->when.empty() ? side->what + ", " + side->when : side->what;
  };
  const std::string noun = first.noun == "diary day" ? "diary text" : "note";
  std::string question = "This " + first.noun + " was changed here and on the server since the last sync.\n\n";
  // An item whose day is not known, such as an unreadable one, is named by its uid.
  if (!apart) question += (first.when.empty() ? item.uid : first.when) + "\n";
  question += "Here: " + told(mine) + "\nOn the server: " + told(theirs) + "\n\n";
  // Yes always keeps what is here, a deletion too.
  if (!mine) {
    question += "Keep it deleted? Yes deletes it on the server too, No keeps the one on the server.";
  } else if (!theirs) {
    question += "Keep the " + noun + " from here? Yes keeps it and puts it on the server again, No "
                "deletes it here too.";
  } else {
    question += "Keep the " + noun + " from here? Yes keeps it, No keeps the one on the server; the "
                "other is gone.";
  }
  return question;
}
