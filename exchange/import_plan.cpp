#include "exchange/import_plan.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "exchange/import_limits.h"
#include "exchange/import_series.h"
#include "exchange/imported_uids.h"
#include "ical/local_time.h"
#include "ical/texts.h"
#include "ical/times.h"
#include "notes/repeat_rule.h"
#include "notes/revisions.h"
#include "storage/utf8_text.h"

namespace exchange {

namespace {

bool HasRecurrenceId(icalcomponent* component) {
  return icalcomponent_get_first_property(component, ICAL_RECURRENCEID_PROPERTY) != nullptr;
}

// A series' own component: a rule or extra dates, and no RECURRENCE-ID.
bool IsMaster(icalcomponent* component) {
  return !HasRecurrenceId(component) &&
         (icalcomponent_get_first_property(component, ICAL_RRULE_PROPERTY) ||
          icalcomponent_get_first_property(component, ICAL_RDATE_PROPERTY));
}

std::string UidOf(icalcomponent* component) {
  const char* uid = icalcomponent_get_uid(component);
  return uid ? uid : "";
}

class Planner {
 public:
  Planner(const calendar::Period& period, ImportSummary& summary, ImportPlan& plan,
          const std::vector<notes::UnreadRule>& unreadRules)
      : period_(period), summary_(summary), plan_(plan) {
    for (const notes::UnreadRule& unread : unreadRules) unreadRules_.emplace(unread.component, unread.rule);
  }

  // The current revision of each UID (the highest SEQUENCE, then the
  // latest change; the first of tied ones), which UIDs have a series in the
  // file, and their changed days: a changed day goes with its series
  // wherever the file puts it.
  void Collect(icalcomponent* calendar) {
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
      const icalcomponent_kind kind = icalcomponent_isa(c);
      const std::string uid = UidOf(c);
      if ((kind != ICAL_VEVENT_COMPONENT && kind != ICAL_VJOURNAL_COMPONENT) || uid.empty() ||
          HasRecurrenceId(c)) {
        continue;
      }
      auto [current, first] = current_.try_emplace(RevisionKey(c), c);
      if (!first && notes::CompareRevisions(notes::RevisionOf(c),
                                            notes::RevisionOf(current->second)) ==
                        notes::RevisionOrder::Newer) {
        current->second = c;
      }
    }
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
      const std::string uid = UidOf(c);
      if (uid.empty()) continue;
      if (IsMaster(c)) {
        if (current_[RevisionKey(c)] == c) masters_.insert(uid);
      } else if (HasRecurrenceId(c)) {
        changedDays_[uid].push_back(c);
      }
    }
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VJOURNAL_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_VJOURNAL_COMPONENT)) {
      if (const std::string uid = UidOf(c); !uid.empty() && HasRecurrenceId(c)) {
        changedJournals_[uid].push_back(icalcomponent_get_recurrenceid(c));
      }
    }
  }

  // False once the file is refused.
  bool Read(icalcomponent* calendar) {
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
      const icalcomponent_kind kind = icalcomponent_isa(c);
      if (kind == ICAL_VTODO_COMPONENT) ++summary_.tasks;
      if (kind != ICAL_VEVENT_COMPONENT && kind != ICAL_VJOURNAL_COMPONENT) continue;
      if (LeftOut(c)) continue;
      if (const auto unread = unreadRules_.find(c); unread != unreadRules_.end()) {
        const Component entry = ComponentOf(c, kind == ICAL_VJOURNAL_COMPONENT);
        summary_.RuleNotRead(NameOf(entry, ical::DateOf(zone_.ToLocal(entry.start))), unread->second);
      }
      if (kind == ICAL_VJOURNAL_COMPONENT) {
        if (!ReadComponent(c, true)) return false;
        continue;
      }
      if (HasRecurrenceId(c) && masters_.count(UidOf(c)) != 0) continue;  // with its series
      const bool master = IsMaster(c);
      const bool allDay = icaltime_is_date(icalcomponent_get_dtstart(c)) && !HasRecurrenceId(c);
      const bool read = master || allDay ? ReadSeries(c, master) : ReadComponent(c, false);
      if (!read) return false;
    }
    return true;
  }

 private:
  struct Component {
    icalcomponent* component;
    bool journal;
    std::string uid;
    std::string summary;  // VEVENT: the note to be; VJOURNAL: the text
    icaltimetype start;
  };

  static std::string RevisionKey(icalcomponent* component) {
    return std::to_string(icalcomponent_isa(component)) + " " + UidOf(component);
  }

  // A copy of a UID that another one of the file replaces, counted: an
  // older revision, or the same one given twice.
  bool LeftOut(icalcomponent* component) {
    if (HasRecurrenceId(component)) return false;
    const auto found = current_.find(RevisionKey(component));
    if (found == current_.end() || found->second == component) return false;
    const bool older = notes::CompareRevisions(notes::RevisionOf(component),
                                               notes::RevisionOf(found->second)) ==
                       notes::RevisionOrder::Older;
    ++(older ? summary_.olderRevisions : summary_.repeatedInFile);
    return true;
  }

  static std::string OccurrenceKey(std::string_view uid, const icaltimetype& occurrence) {
    return KeyText(uid) + " " + icaltime_as_ical_string(occurrence);
  }

  std::string NameOf(const Component& entry, const calendar::Date& date) const {
    if (entry.journal) {
      return date.year == 0 ? "a diary entry" : "the diary entry of " + calendar::IsoText(date);
    }
    const std::string name = entry.summary.empty() ? "(no summary)" : "\"" + entry.summary + "\"";
    return date.year == 0 ? name : name + " on " + calendar::IsoText(date);
  }

  // The checks every event and entry passes: a start, not cancelled, a
  // text. False when it was skipped.
  bool Usable(Component& entry) {
    if (!ical::IsWholeValidTime(entry.start)) {
      summary_.Skip(skip::kNoStart, NameOf(entry, calendar::Date{}));
      return false;
    }
    const calendar::Date startDate = ical::DateOf(zone_.ToLocal(entry.start));
    if (icalcomponent_get_status(entry.component) == ICAL_STATUS_CANCELLED) {
      summary_.Skip(skip::kCancelled, NameOf(entry, startDate));
      return false;
    }
    if (entry.summary.empty()) {
      summary_.Skip(skip::kNoText, NameOf(entry, startDate));
      return false;
    }
    return true;
  }

  Component ComponentOf(icalcomponent* component, bool journal) const {
    Component entry{component, journal, UidOf(component), "", icalcomponent_get_dtstart(component)};
    entry.summary = journal ? ical::JournalText(component)
                            : ical::OneLine(icalcomponent_get_summary(component));
    return entry;
  }

  // A one-off timed event, a changed day without its series, a journal entry.
  bool ReadComponent(icalcomponent* component, bool journal) {
    Component entry = ComponentOf(component, journal);
    if (!Usable(entry)) return true;
    if (entry.uid.empty()) entry.uid = "(no UID) " + entry.summary;
    if (journal && IsMaster(component)) return ReadRepeatedJournal(entry);
    const icaltimetype occurrence =
        HasRecurrenceId(component) ? icalcomponent_get_recurrenceid(component) : entry.start;
    return AddOccurrence(entry, entry.start, OccurrenceKey(entry.uid, occurrence), true);
  }

  // A journal entry with a rule: its text on each day of the period it
  // falls on, less those its changed entries replace.
  bool ReadRepeatedJournal(const Component& entry) {
    std::set<std::string> seen;  // the same time from two rules is one occurrence
    std::vector<icaltimetype> times;
    const auto changed = changedJournals_.find(entry.uid);
    const WalkEnd end = WalkOccurrences(
        entry.component, changed == changedJournals_.end() ? kNoTimes : changed->second, period_,
        zone_, totalSteps_, [&](const icaltimetype& time, const icaltimetype&) {
          if (seen.insert(ical::MomentText(time)).second) times.push_back(time);
          return true;
        });
    switch (end) {
      case WalkEnd::TooManySteps: return RefuseSteps();
      case WalkEnd::TooOften:
        summary_.Skip(skip::kRepeatsTooOften,
                      NameOf(entry, ical::DateOf(zone_.ToLocal(entry.start))));
        return true;
      case WalkEnd::Done: break;
    }
    for (const icaltimetype& time : times) {
      if (!AddOccurrence(entry, time, OccurrenceKey(entry.uid, time), false)) return false;
    }
    return true;
  }

  bool RefuseSteps() {
    summary_.Refuse("The file's repeating events take more than " +
                    std::to_string(kMaxTotalRuleSteps) + " steps to expand. Nothing was imported.");
    return false;
  }

  // A repeating event with its changed days, or an all-day event: taken
  // whole when it shows within the period.
  bool ReadSeries(icalcomponent* component, bool repeats) {
    Component entry = ComponentOf(component, false);
    if (!Usable(entry)) return true;
    const calendar::Date startDate = ical::DateOf(zone_.ToLocal(entry.start));
    // The events file shows no note that begins outside the calendar's years.
    if (!calendar::IsCalendarDate(ical::DateOf(entry.start)) ||
        !calendar::IsCalendarDate(startDate)) {
      summary_.Skip(skip::kOutsideYears, NameOf(entry, startDate));
      return true;
    }
    if (!entry.uid.empty() && taken_.count(entry.uid) != 0) {
      ++summary_.repeatedInFile;  // one UID is one note: the file gives it twice
      return true;
    }
    for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_RRULE_PROPERTY)) {
      if (!notes::RuleRefusal(icalproperty_get_rrule(p)).empty()) {
        summary_.Skip(skip::kRepeatsTooOften, NameOf(entry, startDate));
        return true;
      }
    }
    const std::vector<icalcomponent*> changedDays = ChangedDaysOf(entry.uid);
    const FirstShown first = FindFirstShown(component, changedDays, period_, zone_, totalSteps_);
    switch (first.shown) {
      case SeriesShown::TooManySteps: return RefuseSteps();
      case SeriesShown::TooOften:
        summary_.Skip(skip::kRepeatsTooOften, NameOf(entry, startDate));
        return true;
      case SeriesShown::Outside:
        if (!entry.uid.empty()) taken_.insert(entry.uid);
        ++summary_.outsidePeriod;
        return true;
      case SeriesShown::Within: break;
    }
    if (!RoomForOneMore()) return false;
    if (!entry.uid.empty()) taken_.insert(entry.uid);
    PlannedSeries series;
    series.uid = entry.uid;
    series.summary = entry.summary;
    series.repeats = repeats;
    series.allDay = icaltime_is_date(entry.start) != 0;
    series.first = first.date;
    if (!icaltime_is_date(first.local)) {
      series.hour = first.local.hour;
      series.minute = first.local.minute;
    }
    series.components.push_back(component);
    series.components.insert(series.components.end(), changedDays.begin(), changedDays.end());
    series.zones = ZonesOf(series.components);
    plan_.series.push_back(std::move(series));
    return true;
  }

  // The changed days of a series, each once: of two for the same
  // occurrence the current revision stays (the first of tied ones, the
  // file repeating itself).
  std::vector<icalcomponent*> ChangedDaysOf(const std::string& uid) {
    std::vector<icalcomponent*> kept;
    if (uid.empty()) return kept;
    const auto found = changedDays_.find(uid);
    if (found == changedDays_.end()) return kept;
    for (icalcomponent* changed : found->second) {
      const icaltimetype replaced = icalcomponent_get_recurrenceid(changed);
      const auto other = std::find_if(kept.begin(), kept.end(), [&replaced](icalcomponent* k) {
        return ical::SameOccurrence(icalcomponent_get_recurrenceid(k), replaced);
      });
      if (other == kept.end()) {
        kept.push_back(changed);
        continue;
      }
      const notes::RevisionOrder order =
          notes::CompareRevisions(notes::RevisionOf(changed), notes::RevisionOf(*other));
      if (order == notes::RevisionOrder::Tied) {
        ++summary_.repeatedInFile;
        continue;
      }
      ++summary_.olderRevisions;
      if (order == notes::RevisionOrder::Newer) *other = changed;
    }
    return kept;
  }

  // The file's VTIMEZONEs that the components' TZIDs name, once each.
  static std::vector<icalcomponent*> ZonesOf(const std::vector<icalcomponent*>& components) {
    std::vector<icalcomponent*> zones;
    std::set<std::string> names;
    for (icalcomponent* component : components) {
      for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY); p;
           p = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY)) {
        icalparameter* tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
        const char* name = tzid ? icalparameter_get_tzid(tzid) : nullptr;
        if (name == nullptr || !names.insert(name).second) continue;
        icalcomponent* calendar = icalcomponent_get_parent(component);
        icaltimezone* zone = calendar ? icalcomponent_get_timezone(calendar, name) : nullptr;
        if (icalcomponent* vtimezone = zone ? icaltimezone_get_component(zone) : nullptr) {
          zones.push_back(vtimezone);
        }
      }
    }
    return zones;
  }

  bool RoomForOneMore() {
    if (plan_.notes.size() + plan_.days.size() + plan_.series.size() <
        static_cast<std::size_t>(kMaxOccurrences)) {
      return true;
    }
    summary_.Refuse("The file holds more than " + std::to_string(kMaxOccurrences) +
                    " events and entries in the period, repeats counted. Import a shorter "
                    "period (--from, --to). Nothing was imported.");
    return false;
  }

  // One occurrence of a note or a journal entry; false when the file is
  // refused for its size. Only a single one outside the period is counted:
  // a repeat's days beyond it are not.
  bool AddOccurrence(const Component& entry, const icaltimetype& time, const std::string& key,
                     bool single) {
    const icaltimetype local = zone_.ToLocal(time);
    const calendar::Date date = ical::DateOf(local);
    if (!ical::IsWholeTime(local)) {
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
    if (!RoomForOneMore()) return false;
    if (entry.journal) {
      plan_.days.push_back({date, entry.summary, key});
    } else {
      plan_.notes.push_back(
          {date, local.hour, local.minute, icaltime_is_date(local) != 0, entry.summary, key});
    }
    return true;
  }

  const calendar::Period& period_;
  ImportSummary& summary_;
  ImportPlan& plan_;
  ical::LocalZone zone_;
  std::multimap<icalcomponent*, std::string> unreadRules_;  // the rules libical dropped
  std::map<std::string, icalcomponent*> current_;  // by kind and UID: its current revision
  std::set<std::string> masters_;                                   // UIDs with a series
  std::map<std::string, std::vector<icalcomponent*>> changedDays_;  // by UID
  std::map<std::string, std::vector<icaltimetype>> changedJournals_;  // RECURRENCE-IDs by UID
  static inline const std::vector<icaltimetype> kNoTimes;
  std::set<std::string> taken_;  // UIDs of series met, planned or outside the period
  long totalSteps_ = 0;
};

}  // namespace

ImportPlan PlanImport(const ParsedCalendar& parsed, const calendar::Period& period,
                      ImportSummary& summary) {
  ImportPlan plan;
  Planner planner(period, summary, plan, parsed.unreadRules);
  for (const ical::Component& calendar : parsed.calendars) planner.Collect(calendar.get());
  for (const ical::Component& calendar : parsed.calendars) {
    if (!planner.Read(calendar.get())) return {};
  }
  return plan;
}

}  // namespace exchange
