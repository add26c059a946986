/*
 * Builds the VCALENDAR text of a note, a diary day or a repeat, and reads a server's text back
 * into one of those kinds. Outgoing texts start from one common calendar head and hold nothing of
 * the moment, so equal data gives equal bytes to hash. Incoming text must be one calendar whose
 * entries share a UID; a lone event or journal entry is tried as a note or day, and whatever does
 * not fit stays a series. No state is kept between calls. The bare icalcomponent pointers passed
 * around belong to a calendar, which must outlive them.
 */
#include "sync/local_items.h"

#include <algorithm>
#include <set>
#include <vector>

#include "exchange/ics_file.h"
#include "ical/texts.h"
#include "ical/times.h"
#include "notes/clipboard_rules.h"
#include "storage/utf8_text.h"

namespace calsync {
namespace {

// Stands in every text made here, so changing it changes every item's hash and the next sync would
// take them all for changed here.
constexpr const char* kProductId = "-//Vespria//Vespria calendar//EN";
// A note or a diary day keeps no time of its last change, and its text must
// come out the same every time: every such item carries this one stamp.
constexpr const char* kItemStamp = "19700101T000000Z";

bool IsItemComponent(icalcomponent_kind kind) {
  return kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VJOURNAL_COMPONENT ||
         kind == ICAL_VTODO_COMPONENT;
}

ical::Component NewCalendar() {
  ical::Component calendar(icalcomponent_new_vcalendar());
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
  return calendar;
}

// The _r form hands over memory the caller must free, which Buffer does; a null result becomes an
// empty text.
std::string TextOf(icalcomponent* calendar) {
  const ical::Buffer text(icalcomponent_as_ical_string_r(calendar));
  return text ? text.get() : "";
}

using ical::DateValue;
using ical::FloatingTime;
using ical::JournalText;
using ical::OneLine;

// A RECURRENCE-ID counts as well: a changed day sent without its rule is still part of a repeat
// and must not become a note or day of its own.
bool Repeats(icalcomponent* c) {
  return icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY) != nullptr ||
         icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY) != nullptr ||
         icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) != nullptr;
}

// A null uid takes the entries of any UID; otherwise an entry without a UID is left out. Only
// direct children are looked at, and the pointers stay owned by calendar.
std::vector<icalcomponent*> ComponentsOf(icalcomponent* calendar, const std::string* uid) {
  std::vector<icalcomponent*> entries;
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
    if (!IsItemComponent(icalcomponent_isa(c))) continue;
    const char* own = icalcomponent_get_uid(c);
    if (uid == nullptr || (own != nullptr && *uid == own)) entries.push_back(c);
  }
  return entries;
}

// The rule's own component first, then its changed days by RECURRENCE-ID.
std::string OrderKey(icalcomponent* c) {
  // The empty key sorts before any that starts with "R", so the rule's component leads, followed
  // by "R20240105T090000" and then "R20240112T090000".
  if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) == nullptr) return "";
  return std::string("R") + icaltime_as_ical_string(icalcomponent_get_recurrenceid(c));
}

void SortEntries(std::vector<icalcomponent*>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](icalcomponent* a, icalcomponent* b) {
    return OrderKey(a) < OrderKey(b);
  });
}

// Recurses because an inner component such as an alarm can name a zone too. libical keeps the
// iteration position inside each component, so the inner loops do not disturb the outer one.
void CollectZoneNames(icalcomponent* c, std::set<std::string>& names) {
  for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
       p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
    for (icalparameter* t = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER); t;
         t = icalproperty_get_next_parameter(p, ICAL_TZID_PARAMETER)) {
      if (const char* name = icalparameter_get_tzid(t)) names.insert(name);
    }
  }
  for (icalcomponent* inner = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); inner;
       inner = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
    CollectZoneNames(inner, names);
  }
}

std::string ZoneName(icalcomponent* zone) {
  icalproperty* tzid = icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY);
  const char* name = tzid ? icalproperty_get_tzid(tzid) : nullptr;
  return name ? name : "";
}

// A component as compared: its properties but the stamps, each as libical
// writes it, in sorted order (a server may write them in another), then its
// inner components (alarms) likewise.
std::string ComparableComponent(icalcomponent* c) {
  std::vector<std::string> lines;
  for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
       p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
    const icalproperty_kind kind = icalproperty_isa(p);
    // These can differ between two copies whose content is the same, and would make them compare
    // as changed.
    if (kind == ICAL_DTSTAMP_PROPERTY || kind == ICAL_LASTMODIFIED_PROPERTY ||
        kind == ICAL_CREATED_PROPERTY) {
      continue;
    }
    const ical::Buffer text(icalproperty_as_ical_string_r(p));
    lines.emplace_back(text ? text.get() : "");
  }
  std::sort(lines.begin(), lines.end());
  std::vector<std::string> inner;
  for (icalcomponent* i = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); i;
       i = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
    inner.push_back(ComparableComponent(i));
  }
  std::sort(inner.begin(), inner.end());
  std::string text = std::string("BEGIN:") + icalcomponent_kind_to_string(icalcomponent_isa(c)) + "\n";
  // Each property text already ends in its own line break, so nothing is put between them. The
  // BEGIN and END lines keep an alarm's properties apart from those of the event around it.
  for (const std::string& line : lines) text += line;
  for (const std::string& i : inner) text += i;
  return text + "END\n";
}

// A one-off event that can be a note, or why it goes to the events file.
bool ReadNote(icalcomponent* event, const ical::LocalZone& zone, IncomingItem& item) {
  if (Repeats(event) || icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) return false;
  const icaltimetype start = icalcomponent_get_dtstart(event);
  // A date without a time is an all-day event, which has no hour to be filed under.
  if (!ical::IsWholeValidTime(start) || icaltime_is_date(start)) return false;
  const icaltimetype local = zone.ToLocal(start);
  // Checked again after the conversion, since the day and time filed are the local ones.
  if (!ical::IsWholeValidTime(local)) return false;
  const calendar::Date date = ical::DateOf(local);
  if (!calendar::IsCalendarDate(date)) return false;
  const std::string note = NoteOfSummary(icalcomponent_get_summary(event) ? icalcomponent_get_summary(event) : "");
  if (note.empty()) return false;
  // Filled in only once every check has passed: on false the caller goes on with the same item as
  // a series, which must not carry half a note.
  item.kind = ItemKind::Note;
  item.date = date;
  item.hour = local.hour;
  item.minute = local.minute;
  item.note = note;
  return true;
}

// Unlike a note, a day may start with a bare date or with a time. The local date decides:
// 20240105T233000Z in a zone two hours ahead is 01:30 on 6 January and goes to that day.
bool ReadDay(icalcomponent* journal, const ical::LocalZone& zone, IncomingItem& item) {
  if (Repeats(journal)) return false;
  const icaltimetype start = icalcomponent_get_dtstart(journal);
  if (!ical::IsWholeValidTime(start)) return false;
  const calendar::Date date = ical::DateOf(zone.ToLocal(start));
  if (!calendar::IsCalendarDate(date)) return false;
  std::string text = JournalText(journal);
  if (text.empty()) return false;
  item.kind = ItemKind::Day;
  item.date = date;
  item.dayText = std::move(text);
  return true;
}

}  // namespace

std::string NoteItemText(const std::string& uid, const calendar::Date& date, int hour, int minute,
                         std::string_view note, int minuteStep) {
  const ical::Component calendar = NewCalendar();
  icalcomponent* event = icalcomponent_new_vevent();
  icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
  icalcomponent_add_property(event, icalproperty_new_dtstamp(icaltime_from_string(kItemStamp)));
  icalcomponent_add_property(event, icalproperty_new_dtstart(FloatingTime(date, hour, minute)));
  // libical takes seconds here: a step of 30 gives 1800, written as PT30M. A changed step
  // therefore changes the text of every note.
  icalcomponent_add_property(event, icalproperty_new_duration(icaldurationtype_from_int(minuteStep * 60)));
  icalcomponent_add_property(event, icalproperty_new_summary(storage::ValidUtf8(note).c_str()));
  icalcomponent_add_component(calendar.get(), event);
  return TextOf(calendar.get());
}

std::string DayItemText(const std::string& uid, const calendar::Date& date, std::string_view text) {
  const ical::Component calendar = NewCalendar();
  icalcomponent* journal = icalcomponent_new_vjournal();
  icalcomponent_add_property(journal, icalproperty_new_uid(uid.c_str()));
  icalcomponent_add_property(journal, icalproperty_new_dtstamp(icaltime_from_string(kItemStamp)));
  icalcomponent_add_property(journal, icalproperty_new_dtstart(DateValue(date)));
  icalcomponent_add_property(journal, icalproperty_new_description(
                                          storage::ValidUtf8(storage::ToLineFeeds(text)).c_str()));
  icalcomponent_add_component(calendar.get(), journal);
  return TextOf(calendar.get());
}

// Entries are picked and ordered first, because the zone names they use decide which VTIMEZONEs
// come along. A uid that source does not hold gives a calendar without entries, not an error.
std::string SeriesItemText(icalcomponent* source, const std::string& uid) {
  std::vector<icalcomponent*> entries = ComponentsOf(source, &uid);
  SortEntries(entries);
  std::set<std::string> zoneNames;
  for (icalcomponent* entry : entries) CollectZoneNames(entry, zoneNames);
  const ical::Component calendar = NewCalendar();
  // The zones in the order of their names, the first of each name.
  std::vector<std::pair<std::string, icalcomponent*>> zones;
  for (icalcomponent* z = icalcomponent_get_first_component(source, ICAL_VTIMEZONE_COMPONENT); z;
       z = icalcomponent_get_next_component(source, ICAL_VTIMEZONE_COMPONENT)) {
    const std::string name = ZoneName(z);
    // erase gives 1 only for a name that is wanted and not yet taken, so one call skips both
    // unused zones and a second definition of the same name.
    if (zoneNames.erase(name)) zones.emplace_back(name, z);
  }
  std::stable_sort(zones.begin(), zones.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& zone : zones) {
    // source keeps its components, and a component can have only one parent, so copies go into the
    // new calendar.
    icalcomponent_add_component(calendar.get(), icalcomponent_new_clone(zone.second));
  }
  for (icalcomponent* entry : entries) {
    icalcomponent_add_component(calendar.get(), icalcomponent_new_clone(entry));
  }
  return TextOf(calendar.get());
}

std::string NoteOfSummary(std::string_view summary) {
  std::string line = OneLine(std::string(summary).c_str());
  // Leading blanks go before the cut, so that they do not use up the note's 24 characters.
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  std::string note = notes::PastedNote(line.substr(first));
  // Trailing blanks go after the cut, which can leave one: "Lunch with team and dad at noon" is
  // cut right behind the blank after "dad". For an empty note npos + 1 wraps to 0 and erase(0)
  // does nothing harmful.
  note.erase(note.find_last_not_of(' ') + 1);
  return note;
}

IncomingItem ReadIncomingItem(std::string_view text, const ical::LocalZone& zone) {
  IncomingItem item;
  exchange::ParsedCalendar parsed = exchange::ParseCalendarText(text);
  if (!parsed.ok()) {
    item.error = parsed.error;
    return item;
  }
  if (parsed.calendars.size() != 1) {
    item.error = "it holds " + std::to_string(parsed.calendars.size()) + " calendars, not one";
    return item;
  }
  // The item takes the calendar before the entries are collected, as their pointers lead into it
  // and callers may go on using it.
  item.calendar = std::move(parsed.calendars.front());
  const std::vector<icalcomponent*> entries = ComponentsOf(item.calendar.get(), nullptr);
  for (icalcomponent* entry : entries) {
    const char* uid = icalcomponent_get_uid(entry);
    if (uid == nullptr || *uid == '\0') {
      item.error = "an entry has no UID";
    } else if (item.uid.empty()) {
      item.uid = uid;
    } else if (item.uid != uid) {
      item.error = "its entries have different UIDs";
    }
  }
  // A calendar holding nothing but zones ends here; a VTODO does count as an entry.
  if (entries.empty()) item.error = "it holds no event or journal entry";
  if (!item.error.empty()) {
    // Keeps the promise that a failed item holds only its error. The entries point to freed memory
    // from here on.
    item.calendar.reset();
    item.uid.clear();
    return item;
  }
  // Two or more entries, such as a rule with a changed day, stay together as a series. So does a
  // single one that ReadNote or ReadDay turned down.
  if (entries.size() == 1) {
    const icalcomponent_kind kind = icalcomponent_isa(entries.front());
    if (kind == ICAL_VEVENT_COMPONENT && ReadNote(entries.front(), zone, item)) return item;
    if (kind == ICAL_VJOURNAL_COMPONENT && ReadDay(entries.front(), zone, item)) return item;
  }
  item.kind = ItemKind::Series;
  return item;
}

// Sorting whole component texts makes the result independent of the order in which a side lists
// its entries.
std::string ComparableSeries(icalcomponent* calendar) {
  std::vector<std::string> texts;
  for (icalcomponent* entry : ComponentsOf(calendar, nullptr)) texts.push_back(ComparableComponent(entry));
  std::sort(texts.begin(), texts.end());
  std::string all;
  for (const std::string& text : texts) all += text;
  return all;
}

std::vector<icalcomponent*> ComponentsOf(icalcomponent* calendar) { return ComponentsOf(calendar, nullptr); }

// The last "@" counts: "a@b@vespria" with 2 gives "a@b-2@vespria". Without one the number goes at
// the end, "abc" giving "abc-2".
std::string AlternateUid(const std::string& uid, int n) {
  const std::size_t at = uid.rfind('@');
  const std::string suffix = "-" + std::to_string(n);
  if (at == std::string::npos) return uid + suffix;
  return uid.substr(0, at) + suffix + uid.substr(at);
}

}  // namespace calsync
