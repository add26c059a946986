#include "exchange/export_events.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "calendar/date.h"
#include "calendar/other_calendars.h"
#include "notes/events_file.h"
#include "notes/occurrences.h"
#include "storage/utf8_text.h"

namespace exchange {

namespace {

// One series: the components of one UID, its own (without RECURRENCE-ID)
// first, then its changed days in file order. A component without a UID is
// a series of its own.
struct Series {
  std::vector<icalcomponent*> parts;
};

bool IsChangedDay(icalcomponent* c) {
  return icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) != nullptr;
}

std::vector<Series> SeriesOf(icalcomponent* calendar) {
  std::vector<Series> all;
  std::map<std::string, std::size_t> byUid;
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    const char* uid = icalcomponent_get_uid(c);
    if (uid == nullptr || *uid == '\0') {
      all.push_back(Series{{c}});
      continue;
    }
    const auto [at, added] = byUid.emplace(uid, all.size());
    if (added) all.emplace_back();
    all[at->second].parts.push_back(c);
  }
  for (Series& series : all) {
    std::stable_partition(series.parts.begin(), series.parts.end(),
                          [](icalcomponent* c) { return !IsChangedDay(c); });
  }
  return all;
}

// A day other calendars have (libical keeps a 29 February 1900 as it read it).
bool OthersHave(const icaltimetype& time) {
  if (icaltime_is_null_time(time)) return true;
  return calendar::OthersHave(calendar::Date{time.year, time.month, time.day});
}

bool ValueDayOthersHave(icalproperty* property) {
  const icalvalue* value = icalproperty_get_value(property);
  if (value == nullptr) return true;
  switch (icalvalue_isa(value)) {
    case ICAL_DATE_VALUE: return OthersHave(icalvalue_get_date(value));
    case ICAL_DATETIME_VALUE: return OthersHave(icalvalue_get_datetime(value));
    default: return true;
  }
}

// Every date the component names, its start, end, changed day, days taken
// out or added and the end of its rule, is one other calendars have.
bool DaysOthersHave(icalcomponent* c) {
  for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
       p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
    bool have = true;
    switch (icalproperty_isa(p)) {
      case ICAL_DTSTART_PROPERTY:
      case ICAL_DTEND_PROPERTY:
      case ICAL_RECURRENCEID_PROPERTY:
      case ICAL_EXDATE_PROPERTY: have = ValueDayOthersHave(p); break;
      case ICAL_RDATE_PROPERTY: {
        const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
        have = OthersHave(rdate.time) && OthersHave(rdate.period.start) &&
               OthersHave(rdate.period.end);
        break;
      }
      case ICAL_RRULE_PROPERTY: have = OthersHave(icalproperty_get_rrule(p).until); break;
      default: break;
    }
    if (!have) return false;
  }
  return true;
}

// The TZIDs a component's times name, at every depth, in order.
void ZoneNamesOf(icalcomponent* c, std::vector<std::string>& names) {
  for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
       p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
    for (icalparameter* t = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER); t;
         t = icalproperty_get_next_parameter(p, ICAL_TZID_PARAMETER)) {
      const char* name = icalparameter_get_tzid(t);
      if (name && *name && std::find(names.begin(), names.end(), name) == names.end()) {
        names.emplace_back(name);
      }
    }
  }
  for (icalcomponent* inner = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); inner;
       inner = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
    ZoneNamesOf(inner, names);
  }
}

struct NamedZone {
  std::string name;
  ical::Component zone;
};

// The zone a TZID names as libical reads the file: its own VTIMEZONE of that
// name, else libical's built-in zone of that name (renamed as the notes name
// it). None when neither knows it: the times stay as the file has them.
ical::Component ZoneNamed(icalcomponent* calendar, const std::string& name) {
  for (icalcomponent* z = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT); z;
       z = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
    icalproperty* tzid = icalcomponent_get_first_property(z, ICAL_TZID_PROPERTY);
    const char* own = tzid ? icalproperty_get_tzid(tzid) : nullptr;
    if (own && name == own) return ical::Component(icalcomponent_new_clone(z));
  }
  icaltimezone* builtin = icaltimezone_get_builtin_timezone(name.c_str());
  if (builtin == nullptr) builtin = icaltimezone_get_builtin_timezone_from_tzid(name.c_str());
  icalcomponent* known = builtin ? icaltimezone_get_component(builtin) : nullptr;
  if (known == nullptr) return {};
  ical::Component copy(icalcomponent_new_clone(known));
  if (icalproperty* tzid = icalcomponent_get_first_property(copy.get(), ICAL_TZID_PROPERTY)) {
    icalproperty_set_tzid(tzid, name.c_str());
  }
  return copy;
}

std::vector<NamedZone> ZonesOf(icalcomponent* calendar, const Series& series) {
  std::vector<std::string> names;
  for (icalcomponent* part : series.parts) ZoneNamesOf(part, names);
  std::vector<NamedZone> zones;
  for (const std::string& name : names) {
    if (ical::Component zone = ZoneNamed(calendar, name)) zones.push_back({name, std::move(zone)});
  }
  return zones;
}

// Whether the schedule shows the series on a day of the period. It is asked
// of a calendar holding the series alone, a stretch at a time from the
// period's start, each twice the last: a series that repeats is found in
// its first stretches, and one with no day there costs a few dozen looks.
bool ShowsIn(const Series& series, const std::vector<NamedZone>& zones,
             const calendar::Period& period) {
  notes::EventsStore alone;
  for (const NamedZone& zone : zones) {
    icalcomponent_add_component(alone.calendar.get(), icalcomponent_new_clone(zone.zone.get()));
  }
  for (icalcomponent* part : series.parts) {
    icalcomponent_add_component(alone.calendar.get(), icalcomponent_new_clone(part));
  }
  alone.MarkChanged();
  calendar::Date from = period.from;
  for (int64_t days = 31; !(period.to < from); days *= 2) {
    const calendar::Date last = calendar::AddDays(from, days - 1);
    const calendar::Date to = period.to < last ? period.to : last;
    if (!notes::OccurrencesIn(alone, from, to).empty()) return true;
    from = calendar::AddDays(to, 1);
  }
  return false;
}

enum class Kind { Repeating, AllDay, Timed };

Kind KindOf(const Series& series) {
  for (icalcomponent* part : series.parts) {
    if (IsChangedDay(part) || icalcomponent_get_first_property(part, ICAL_RRULE_PROPERTY) ||
        icalcomponent_get_first_property(part, ICAL_RDATE_PROPERTY)) {
      return Kind::Repeating;
    }
  }
  return icaltime_is_date(icalcomponent_get_dtstart(series.parts.front())) ? Kind::AllDay
                                                                           : Kind::Timed;
}

// Texts go out as UTF-8 whatever another program left in the file.
void MakeTextsValid(icalcomponent* c) {
  for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
       p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
    icalvalue* value = icalproperty_get_value(p);
    if (value == nullptr) continue;
    const icalvalue_kind kind = icalvalue_isa(value);
    const char* text = kind == ICAL_TEXT_VALUE ? icalvalue_get_text(value)
                       : kind == ICAL_X_VALUE  ? icalvalue_get_x(value)
                                               : nullptr;
    if (text == nullptr) continue;
    const std::string valid = storage::ValidUtf8(text);
    if (valid == text) continue;
    if (kind == ICAL_TEXT_VALUE) {
      icalvalue_set_text(value, valid.c_str());
    } else {
      icalvalue_set_x(value, valid.c_str());
    }
  }
  for (icalcomponent* inner = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); inner;
       inner = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
    MakeTextsValid(inner);
  }
}

ical::Component CopyForExport(icalcomponent* part, const icaltimetype& stamp) {
  ical::Component copy(icalcomponent_new_clone(part));
  // Every VEVENT has one; the program's own always do.
  if (icalcomponent_get_first_property(copy.get(), ICAL_DTSTAMP_PROPERTY) == nullptr) {
    icalcomponent_add_property(copy.get(), icalproperty_new_dtstamp(stamp));
  }
  MakeTextsValid(copy.get());
  return copy;
}

}  // namespace

EventsExport ChooseEventsForExport(const std::string& dataDirectory,
                                   const std::optional<calendar::Period>& period,
                                   const icaltimetype& stamp) {
  EventsExport out;
  notes::EventsStore store;
  const notes::EventsResult read = notes::LoadEvents(store, dataDirectory);
  if (!read.ok) {
    out.ok = false;
    out.error = read.error;
    return out;
  }
  std::vector<std::string> zonesOut;
  for (const Series& series : SeriesOf(store.calendar.get())) {
    if (!std::all_of(series.parts.begin(), series.parts.end(), DaysOthersHave)) {
      ++out.datesLeftOut;
      continue;
    }
    std::vector<NamedZone> zones = ZonesOf(store.calendar.get(), series);
    if (period && !ShowsIn(series, zones, *period)) continue;
    for (NamedZone& zone : zones) {
      if (std::find(zonesOut.begin(), zonesOut.end(), zone.name) != zonesOut.end()) continue;
      zonesOut.push_back(zone.name);
      out.zones.push_back(std::move(zone.zone));
    }
    for (icalcomponent* part : series.parts) out.events.push_back(CopyForExport(part, stamp));
    switch (KindOf(series)) {
      case Kind::Repeating: ++out.repeating; break;
      case Kind::AllDay: ++out.allDay; break;
      case Kind::Timed: ++out.timed; break;
    }
  }
  return out;
}

}  // namespace exchange
