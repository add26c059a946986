#include "exchange/import_plan.h"

#include <cstdio>
#include <map>
#include <set>
#include <string_view>

#include "exchange/import_limits.h"
#include "exchange/local_time.h"
#include "exchange/utf8_text.h"

namespace exchange {

namespace {

std::string OneLine(const char* text) {
  std::string line = ValidUtf8(text ? text : "");
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

// All DESCRIPTIONs of a journal entry, a blank line between them, or its
// SUMMARY when it has none.
std::string JournalText(icalcomponent* journal) {
  std::string text;
  for (icalproperty* p = icalcomponent_get_first_property(journal, ICAL_DESCRIPTION_PROPERTY); p;
       p = icalcomponent_get_next_property(journal, ICAL_DESCRIPTION_PROPERTY)) {
    const char* description = icalproperty_get_description(p);
    if (description == nullptr || *description == '\0') continue;
    if (!text.empty()) text += "\n\n";
    text += description;
  }
  if (text.empty()) text = OneLine(icalcomponent_get_summary(journal));
  return ToCrLf(ValidUtf8(text));
}

// libical takes some garbled times as they come ("T 93000" as hour 93).
bool IsWholeTime(const icaltimetype& time) {
  return time.month >= 1 && time.month <= 12 && time.day >= 1 && time.day <= 31 &&
         time.hour >= 0 && time.hour <= 23 && time.minute >= 0 && time.minute <= 59 &&
         time.second >= 0 && time.second <= 60;
}

calendar::Date DateOf(const icaltimetype& time) {
  return calendar::Date{time.year, time.month, time.day};
}

// Escapes what would break the one-key-a-line file.
std::string KeyText(std::string_view text) {
  std::string key;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '%') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      key += escaped;
    } else {
      key += c;
    }
  }
  return key;
}

class Planner {
 public:
  Planner(const Period& period, ImportSummary& summary, ImportPlan& plan)
      : period_(period), summary_(summary), plan_(plan) {}

  // False once the file is refused.
  bool Read(icalcomponent* calendar) {
    CollectReplacedOccurrences(calendar);
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
      const icalcomponent_kind kind = icalcomponent_isa(c);
      if (kind != ICAL_VEVENT_COMPONENT && kind != ICAL_VJOURNAL_COMPONENT) continue;
      if (!ReadEntry(c, kind == ICAL_VJOURNAL_COMPONENT)) return false;
    }
    return true;
  }

 private:
  struct Entry {
    icalcomponent* component;
    bool journal;
    std::string uid;
    std::string summary;  // VEVENT: the note to be; VJOURNAL: the text
    icaltimetype start;
  };

  // Occurrences that an entry of their own (RECURRENCE-ID) replaces.
  void CollectReplacedOccurrences(icalcomponent* calendar) {
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
      if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) == nullptr) continue;
      const char* uid = icalcomponent_get_uid(c);
      replaced_.emplace(uid ? uid : "", icalcomponent_get_recurrenceid(c));
    }
  }

  // A RECURRENCE-ID names its occurrence as a moment: in UTC, in the rule's
  // zone or another; only a floating one is read as the rule's wall clock.
  bool Replaced(const std::string& uid, const icaltimetype& occurrence) const {
    const auto [first, last] = replaced_.equal_range(uid);
    for (auto it = first; it != last; ++it) {
      if (SameOccurrence(it->second, occurrence)) return true;
    }
    return false;
  }

  static bool SameOccurrence(icaltimetype a, icaltimetype b) {
    if (icaltime_is_date(a) || icaltime_is_date(b)) return icaltime_compare_date_only(a, b) == 0;
    if (!HasZone(a) || !HasZone(b)) {
      // A floating time against a zoned one: both as wall-clock times.
      a.zone = b.zone = nullptr;
      return icaltime_compare(a, b) == 0;
    }
    return icaltime_compare(a, b) == 0;
  }

  static bool HasZone(const icaltimetype& time) {
    return icaltime_is_utc(time) || time.zone != nullptr;
  }

  // The occurrence as a moment, for telling two ways of writing it apart.
  static std::string MomentText(icaltimetype time) {
    if (!icaltime_is_date(time) && HasZone(time)) {
      time = icaltime_convert_to_zone(time, icaltimezone_get_utc_timezone());
    }
    return icaltime_as_ical_string(time);
  }

  static std::string OccurrenceKey(std::string_view uid, const icaltimetype& occurrence) {
    return KeyText(uid) + " " + icaltime_as_ical_string(occurrence);
  }

  // The zone a property's own TZID names: the file's VTIMEZONE, else one
  // libical knows by that name; null for none.
  static icaltimezone* ZoneOf(icalproperty* property, icalcomponent* component) {
    icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    const char* name = tzid ? icalparameter_get_tzid(tzid) : nullptr;
    if (name == nullptr) return nullptr;
    for (icalcomponent* c = component; c; c = icalcomponent_get_parent(c)) {
      if (icaltimezone* zone = icalcomponent_get_timezone(c, name)) return zone;
    }
    return icaltimezone_get_builtin_timezone(name);
  }

  std::string NameOf(const Entry& entry, const calendar::Date& date) const {
    if (entry.journal) {
      return date.year == 0 ? "a diary entry" : "the diary entry of " + calendar::IsoText(date);
    }
    const std::string name = entry.summary.empty() ? "(no summary)" : "\"" + entry.summary + "\"";
    return date.year == 0 ? name : name + " on " + calendar::IsoText(date);
  }

  bool ReadEntry(icalcomponent* component, bool journal) {
    Entry entry{component, journal, "", "", icalcomponent_get_dtstart(component)};
    if (const char* uid = icalcomponent_get_uid(component)) entry.uid = uid;
    entry.summary = journal ? JournalText(component) : OneLine(icalcomponent_get_summary(component));
    if (icaltime_is_null_time(entry.start) || !icaltime_is_valid_time(entry.start) ||
        !IsWholeTime(entry.start)) {
      summary_.Skip(skip::kNoStart, NameOf(entry, calendar::Date{}));
      return true;
    }
    const calendar::Date startDate = DateOf(zone_.ToLocal(entry.start));
    if (icalcomponent_get_status(component) == ICAL_STATUS_CANCELLED) {
      summary_.Skip(skip::kCancelled, NameOf(entry, startDate));
      return true;
    }
    if (entry.summary.empty()) {
      summary_.Skip(skip::kNoText, NameOf(entry, startDate));
      return true;
    }
    if (entry.uid.empty()) entry.uid = "(no UID) " + entry.summary;

    const bool replacement =
        icalcomponent_get_first_property(component, ICAL_RECURRENCEID_PROPERTY) != nullptr;
    const bool repeats =
        !replacement && (icalcomponent_get_first_property(component, ICAL_RRULE_PROPERTY) ||
                         icalcomponent_get_first_property(component, ICAL_RDATE_PROPERTY));
    if (!repeats) {
      const icaltimetype occurrence =
          replacement ? icalcomponent_get_recurrenceid(component) : entry.start;
      return AddOccurrence(entry, entry.start, OccurrenceKey(entry.uid, occurrence), true);
    }
    return ReadRepeats(entry);
  }

  // The start and every repeat of a rule within the period.
  bool ReadRepeats(const Entry& entry) {
    std::set<std::string> seen;  // the same time from two rules is one occurrence
    std::vector<icaltimetype> times;
    bool tooOften = false;
    times.push_back(entry.start);
    for (icalproperty* p = icalcomponent_get_first_property(entry.component, ICAL_RRULE_PROPERTY);
         p && !tooOften; p = icalcomponent_get_next_property(entry.component, ICAL_RRULE_PROPERTY)) {
      if (!WalkRule(entry, icalproperty_get_rrule(p), times, tooOften)) return false;
    }
    for (icalproperty* p = icalcomponent_get_first_property(entry.component, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(entry.component, ICAL_RDATE_PROPERTY)) {
      icaltimetype time = icalproperty_get_rdate(p).time;
      if (icaltime_is_null_time(time)) time = icalproperty_get_rdate(p).period.start;
      if (icaltime_is_null_time(time)) continue;
      if (!icaltime_is_date(time) && time.zone == nullptr && !icaltime_is_utc(time)) {
        const icaltimezone* own = ZoneOf(p, entry.component);
        time.zone = own ? own : entry.start.zone;
      }
      times.push_back(time);
    }
    if (tooOften) {
      summary_.Skip(skip::kRepeatsTooOften, NameOf(entry, DateOf(zone_.ToLocal(entry.start))));
      return true;
    }
    for (const icaltimetype& time : times) {
      if (Excluded(entry.component, time)) continue;
      if (Replaced(entry.uid, time) || !seen.insert(MomentText(time)).second) continue;
      const std::string key = OccurrenceKey(entry.uid, time);
      const calendar::Date date = DateOf(zone_.ToLocal(time));
      if (!period_.Contains(date)) continue;  // repeats beyond the period are not counted
      if (!AddOccurrence(entry, time, key, false)) return false;
    }
    return true;
  }

  // Appends the rule's occurrences up to the period's end; false when the
  // whole file takes too many steps.
  bool WalkRule(const Entry& entry, icalrecurrencetype rule, std::vector<icaltimetype>& times,
                bool& tooOften) {
    const RecurIterator walk(icalrecur_iterator_new(rule, entry.start));
    if (!walk) return true;  // a rule libical cannot follow: the start alone
    if (rule.count == 0) {
      // Straight to a day before the period, in the start's own zone.
      icaltimetype from = icaltime_null_time();
      from.year = period_.from.year;
      from.month = period_.from.month;
      from.day = period_.from.day;
      icaltime_adjust(&from, -1, 0, 0, 0);
      from.is_date = icaltime_is_date(entry.start);
      from = icaltime_is_date(entry.start) ? from : zone_.FromLocal(from, entry.start);
      if (icaltime_compare(from, entry.start) > 0) icalrecur_iterator_set_start(walk.get(), from);
    }
    for (int steps = 0;; ++steps) {
      icaltimetype time = icalrecur_iterator_next(walk.get());
      if (icaltime_is_null_time(time)) return true;
      if (steps >= kMaxRuleSteps) {
        tooOften = true;
        return true;
      }
      if (++totalSteps_ > kMaxTotalRuleSteps) {
        summary_.Refuse("The file's repeating events take more than " +
                        std::to_string(kMaxTotalRuleSteps) +
                        " steps to expand. Nothing was imported.");
        return false;
      }
      if (time.zone == nullptr && !icaltime_is_utc(time)) time.zone = entry.start.zone;
      const calendar::Date date = DateOf(zone_.ToLocal(time));
      if (period_.to < date) return true;
      if (date < period_.from) continue;
      times.push_back(time);
    }
  }

  static bool Excluded(icalcomponent* component, const icaltimetype& time) {
    for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_EXDATE_PROPERTY)) {
      const icaltimetype excluded = icalproperty_get_datetime_with_component(p, component);
      if (icaltime_is_null_time(excluded)) continue;
      const bool same = icaltime_is_date(excluded) ? icaltime_compare_date_only(time, excluded) == 0
                                                   : icaltime_compare(time, excluded) == 0;
      if (same) return true;
    }
    return false;
  }

  // false when the file is refused for its size.
  bool AddOccurrence(const Entry& entry, const icaltimetype& time, const std::string& key,
                     bool single) {
    const icaltimetype local = zone_.ToLocal(time);
    const calendar::Date date = DateOf(local);
    if (!IsWholeTime(local)) {
      summary_.Skip(skip::kNoStart, NameOf(entry, calendar::Date{}));
      return true;
    }
    if (!calendar::IsCalendarDate(date)) {
      summary_.Skip(skip::kOutsideYears, NameOf(entry, date));
      return true;
    }
    if (!period_.Contains(date)) {
      if (single) ++summary_.outsidePeriod;
      return true;
    }
    if (plan_.notes.size() + plan_.days.size() >= static_cast<std::size_t>(kMaxOccurrences)) {
      summary_.Refuse("The file holds more than " + std::to_string(kMaxOccurrences) +
                      " events and entries in the period, repeats counted. Import a shorter "
                      "period (--from, --to). Nothing was imported.");
      return false;
    }
    if (entry.journal) {
      plan_.days.push_back({date, entry.summary, key});
    } else {
      plan_.notes.push_back({date, local.hour, local.minute, icaltime_is_date(local) != 0, !single,
                             entry.summary, key});
    }
    return true;
  }

  const Period& period_;
  ImportSummary& summary_;
  ImportPlan& plan_;
  LocalZone zone_;
  std::multimap<std::string, icaltimetype> replaced_;  // by UID
  long totalSteps_ = 0;
};

}  // namespace

ImportPlan PlanImport(const ParsedCalendar& parsed, const Period& period, ImportSummary& summary) {
  ImportPlan plan;
  Planner planner(period, summary, plan);
  for (const Component& calendar : parsed.calendars) {
    if (!planner.Read(calendar.get())) return {};
  }
  return plan;
}

}  // namespace exchange
