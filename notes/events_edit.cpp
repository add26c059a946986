/*
 * Adds, changes and deletes repeating and all-day notes as VEVENT components of the store's
 * calendar, in memory only; SaveEvents puts them in the file. A series is a master component with
 * the start and the rule, plus a component of the same UID with a RECURRENCE-ID for each day
 * changed on its own. The edits check their input before they touch the calendar, so a refusal
 * leaves it as it was, and a successful edit goes through MarkChanged. ChangeOccurrence is put
 * together from the other edits and adds a new note before it takes days from the old series.
 */
#include "notes/events_edit.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "ical/dates.h"
#include "notes/events_limits.h"
#include "notes/events_text.h"

namespace notes {

namespace {

EventEdit Refused(std::string why) {
  EventEdit edit;
  edit.ok = false;
  edit.error = std::move(why);
  return edit;
}

// Gathers the matches before anyone acts on them, because libical keeps the iteration's place
// inside the calendar and removing a component during the walk would disturb it. The calendar
// still owns what the pointers name.
std::vector<icalcomponent*> ComponentsOf(EventsStore& store, const std::string& uid) {
  std::vector<icalcomponent*> found;
  icalcomponent* calendar = store.calendar.get();
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    // A component without a UID gives null, which must not reach the string comparison.
    const char* own = icalcomponent_get_uid(c);
    if (own && uid == own) found.push_back(c);
  }
  return found;
}

// The rule's own component of uid (the one without a RECURRENCE-ID).
icalcomponent* MasterOf(EventsStore& store, const std::string& uid) {
  for (icalcomponent* c : ComponentsOf(store, uid)) {
    if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) == nullptr) return c;
  }
  return nullptr;
}

// Removing only detaches the component and leaves it to the caller, so it is freed here. Pointers
// to it, also those in a vector from ComponentsOf, are dead afterwards.
void Remove(EventsStore& store, icalcomponent* component) {
  icalcomponent_remove_component(store.calendar.get(), component);
  icalcomponent_free(component);
}

// Both times are in UTC, as iCalendar asks. An existing LAST-MODIFIED is overwritten, so repeated
// edits do not pile up a second one.
void Stamp(icalcomponent* component) {
  const icaltimetype now = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
  icalcomponent_set_dtstamp(component, now);
  if (icalproperty* p = icalcomponent_get_first_property(component, ICAL_LASTMODIFIED_PROPERTY)) {
    icalproperty_set_lastmodified(p, now);
  } else {
    icalcomponent_add_property(component, icalproperty_new_lastmodified(now));
  }
}

// The note's start as the file holds it: a DATE, or a floating time.
std::optional<icaltimetype> StartOf(const EventNote& note) {
  std::optional<icaltimetype> start = ical::IcalDateOf(note.date);
  if (!start || note.allDay) return start;
  if (note.hour < 0 || note.hour > 23 || note.minute < 0 || note.minute > 59) return std::nullopt;
  // IcalDateOf gave a DATE; while is_date is set, libical would pass over the hour and minute.
  start->is_date = 0;
  start->hour = note.hour;
  start->minute = note.minute;
  return start;
}

// The rule's occurrence on day, as its start's kind of time: that day at
// the start's time of day, in its zone.
icaltimetype OccurrenceOn(const icaltimetype& start, const icaltimetype& day) {
  // Only the day is taken from day, not its time: a start of 1 March 9:30 and a day of 15 March
  // give 15 March 9:30. EXDATE and RECURRENCE-ID must name an occurrence this exactly to apply to
  // it.
  icaltimetype time = start;
  time.year = day.year;
  time.month = day.month;
  time.day = day.day;
  return time;
}

// When either side is a DATE only the days are compared, so all day on 5 May equals 5 May 9:30. A
// caller that cares about the kind of time must test it separately.
bool SameMoment(icaltimetype a, icaltimetype b) {
  if (icaltime_is_date(a) || icaltime_is_date(b)) return icaltime_compare_date_only(a, b) == 0;
  return icaltime_compare(a, b) == 0;
}

void SetRule(icalcomponent* master, const std::optional<icalrecurrencetype>& rule) {
  // Asks for the first rule anew on each turn, since the one just found is freed. An empty rule
  // leaves the master with none.
  while (icalproperty* p = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY)) {
    icalcomponent_remove_property(master, p);
    icalproperty_free(p);
  }
  if (rule) icalcomponent_add_property(master, icalproperty_new_rrule(*rule));
}

// Ends every rule of master with the day before day; false when day is its
// first (nothing of it would be left).
bool EndBefore(icalcomponent* master, const icaltimetype& day) {
  const icaltimetype start = icalcomponent_get_dtstart(master);
  if (icaltime_compare_date_only(day, start) <= 0) return false;
  // The last day that stays: for a day of 10 May it is 9 May, and icaltime_adjust carries over the
  // ends of months and years.
  icaltimetype last = day;
  icaltime_adjust(&last, -1, 0, 0, 0);
  for (icalproperty* p = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY); p;
       p = icalcomponent_get_next_property(master, ICAL_RRULE_PROPERTY)) {
    icalrecurrencetype rule = icalproperty_get_rrule(p);
    const std::optional<icaltimetype> until = UntilDateOf(rule, start);
    if (until && icaltime_compare_date_only(*until, last) <= 0) continue;  // it ends earlier already
    // COUNT and UNTIL may not stand together in one rule, so the count goes before the end is set.
    rule.count = 0;  // a counted rule ends on the day instead
    rule.until = UntilOnDay(start, last);
    // rule is a copy; without this the property would keep its old end.
    icalproperty_set_rrule(p, rule);
  }
  return true;
}

// Gives the first reason against the note, or "" when there is none. An end on the note's own day
// passes: for a note of 5 May, 5 May is accepted and 4 May is not. The time of day is not looked
// at here.
std::string Check(const EventNote& note) {
  if (note.text.empty()) return "A note needs a text.";
  if (!ical::IcalDateOf(note.date)) {
    return "A repeating or all-day note cannot begin on " + calendar::IsoText(note.date) +
           ": other calendars do not have that day.";
  }
  if (note.until && *note.until < note.date) return "The repeat cannot end before the note's day.";
  return "";
}

// The series' start as the note asks for it: the same day (a series
// keeps its first day), the note's time or none.
icaltimetype ChangedStart(const icaltimetype& oldStart, const EventNote& note) {
  // Starting from the old start keeps its day and, for a note with a time, its zone: 9:30 in some
  // zone becomes 10:15 in the same zone. A DATE has no zone, so all day drops it.
  icaltimetype start = oldStart;
  start.is_date = note.allDay ? 1 : 0;
  start.hour = note.allDay ? 0 : note.hour;
  start.minute = note.allDay ? 0 : note.minute;
  // The dialog knows no seconds. An old start of 9:30:15 given back as 9:30 therefore counts as
  // moved in ChangeSeries.
  start.second = 0;
  if (note.allDay) start.zone = nullptr;
  return start;
}

// Gives master the rule the note chooses, unless it has it already (a custom
// rule is kept as it is); why not, or "" when done.
std::string ChangeRule(icalcomponent* master, const icaltimetype& oldStart,
                       const icaltimetype& start, bool moved, const EventNote& note) {
  // The dialog cannot express a custom rule, so it must be left before anything below could
  // replace it.
  if (note.repeat == RepeatChoice::Custom) return "";
  const icalrecurrencetype* current = nullptr;
  icalrecurrencetype rule{};
  if (icalproperty* p = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY)) {
    rule = icalproperty_get_rrule(p);
    current = &rule;
  }
  const bool sameRule = ChoiceOfRule(current, oldStart) == note.repeat &&
                        UntilDateOf(rule, oldStart).has_value() == note.until.has_value() && !moved;
  if (sameRule) return "";
  // Reached only when the rule would have to change, and before SetRule, so the refusal leaves the
  // old rule in place.
  if (note.repeat == RepeatChoice::Never && !note.allDay) {
    return "A note with a time that does not repeat belongs to its month.";
  }
  const std::optional<icalrecurrencetype> made = RuleOfChoice(note.repeat, start, note.until);
  // RuleOfChoice gives an empty result for a failure too; only with Never does empty mean that the
  // old rule is simply to go.
  if (note.repeat != RepeatChoice::Never && !made) return "The repeat cannot be made.";
  SetRule(master, made);
  return "";
}

void RemoveProperties(icalcomponent* component, icalproperty_kind kind) {
  while (icalproperty* p = icalcomponent_get_first_property(component, kind)) {
    icalcomponent_remove_property(component, p);
    icalproperty_free(p);
  }
}

// Moves the series of master to start: its end, taken-out days and changed
// days follow.
void MoveSeries(EventsStore& store, const std::string& uid, icalcomponent* master,
                const icaltimetype& start, bool allDay) {
  // Taken-out and changed days name their occurrences by the new time.
  std::vector<icaltimetype> excluded;
  while (icalproperty* p = icalcomponent_get_first_property(master, ICAL_EXDATE_PROPERTY)) {
    // With a new start of 10:15, an excluded 12 May 9:30 becomes 12 May 10:15. Left at 9:30 it
    // would match no occurrence, and the deleted day would come back.
    excluded.push_back(OccurrenceOn(start, icalproperty_get_exdate(p)));
    icalcomponent_remove_property(master, p);
    icalproperty_free(p);
  }
  icalcomponent_set_dtstart(master, start);
  // DTEND and DURATION were measured from the old start, so both go; only an all-day note gets a
  // new end below.
  RemoveProperties(master, ICAL_DTEND_PROPERTY);
  RemoveProperties(master, ICAL_DURATION_PROPERTY);
  if (allDay) {
    icaltimetype end = start;
    // The end of an all-day event is the first day after it: a note on 5 May ends on 6 May.
    icaltime_adjust(&end, 1, 0, 0, 0);
    icalcomponent_set_dtend(master, end);
  }
  for (const icaltimetype& time : excluded)
    icalcomponent_add_property(master, icalproperty_new_exdate(time));
  for (icalcomponent* c : ComponentsOf(store, uid)) {
    // The master has no RECURRENCE-ID and must not get one, or MasterOf would no longer find it.
    if (c == master) continue;
    icalcomponent_set_recurrenceid(c, OccurrenceOn(start, icalcomponent_get_recurrenceid(c)));
  }
}

}  // namespace

// The generator is seeded once per run, and its 64 random bits tell apart two UIDs made in the
// same microsecond. The longest text is 20 + 1 + 16 + 14 characters, 51 in all, which fits the
// buffer with its closing null.
std::string NewEventUid() {
  static std::random_device device;
  static std::mt19937_64 random(device());
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  char uid[64];
  std::snprintf(uid, sizeof uid, "%lld-%016llx-event@vespria",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()),
                static_cast<unsigned long long>(random()));
  return uid;
}

EventEdit AddEventNote(EventsStore& store, const EventNote& note) {
  if (store.unreadable) return Refused("The file of repeating and all-day notes cannot be used now.");
  if (const std::string why = Check(note); !why.empty()) return Refused(why);
  if (note.repeat == RepeatChoice::Never && !note.allDay) {
    return Refused("A note with a time that does not repeat belongs to its month.");
  }
  if (note.repeat == RepeatChoice::Custom) return Refused("A custom rule comes only from an import.");
  // SaveEvents refuses only more than this limit; at the limit itself there is no room for the one
  // about to be added.
  if (CountComponents(store.calendar.get()) >= kMaxEventsComponents) {
    return Refused("There are too many repeating and all-day notes (" +
                   std::to_string(kMaxEventsComponents) + "); remove some first.");
  }
  const std::optional<icaltimetype> start = StartOf(note);
  if (!start) return Refused("The note's time cannot be read.");
  const std::optional<icalrecurrencetype> rule = RuleOfChoice(note.repeat, *start, note.until);
  // An empty rule is right for Never, the single all-day note, and a failure for every other
  // choice.
  if (note.repeat != RepeatChoice::Never && !rule) return Refused("The repeat cannot be made.");

  EventEdit edit;
  edit.uid = NewEventUid();
  icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
  icalcomponent_set_uid(event, edit.uid.c_str());
  Stamp(event);
  icalcomponent_set_dtstart(event, *start);
  if (note.allDay) {
    icaltimetype end = *start;
    icaltime_adjust(&end, 1, 0, 0, 0);
    icalcomponent_set_dtend(event, end);
  }
  icalcomponent_set_summary(event, note.text.c_str());
  if (rule) icalcomponent_add_property(event, icalproperty_new_rrule(*rule));
  // From here the calendar owns event, so it is not freed here. All refusals come before it is
  // created, so none of them can leak it.
  icalcomponent_add_component(store.calendar.get(), event);
  store.MarkChanged();
  return edit;
}

EventEdit ChangeSeries(EventsStore& store, const std::string& uid, const EventNote& note) {
  if (note.text.empty()) return Refused("A note needs a text.");
  icalcomponent* master = MasterOf(store, uid);
  if (master == nullptr) return Refused("The note is no longer there.");
  const icaltimetype oldStart = icalcomponent_get_dtstart(master);
  EventNote kept = note;
  // The series keeps its first day whatever day the dialog gives, so the end is checked against
  // that day. For a series from 1 March, an end of 10 March passes even when the note came with 20
  // March.
  kept.date = ical::CalendarDateOf(oldStart).value_or(note.date);
  if (const std::string why = Check(kept); !why.empty()) return Refused(why);

  const icaltimetype start = ChangedStart(oldStart, note);
  // SameMoment ignores the time once one side is a DATE, so a switch between all day and a time
  // needs the second test.
  const bool moved =
      !SameMoment(start, oldStart) || icaltime_is_date(start) != icaltime_is_date(oldStart);
  // Must come before MoveSeries: this step can still refuse, and the series would then be half
  // changed.
  if (const std::string why = ChangeRule(master, oldStart, start, moved, note); !why.empty()) {
    return Refused(why);
  }
  if (moved) MoveSeries(store, uid, master, start, note.allDay);
  icalcomponent_set_summary(master, note.text.c_str());
  Stamp(master);
  store.MarkChanged();
  EventEdit edit;
  edit.uid = uid;
  return edit;
}

EventEdit DeleteOccurrence(EventsStore& store, const std::string& uid, const calendar::Date& original,
                           EditScope scope) {
  icalcomponent* master = MasterOf(store, uid);
  const std::optional<icaltimetype> day = ical::IcalDateOf(original);
  if (master == nullptr || !day) return Refused("The note is no longer there.");
  const icaltimetype start = icalcomponent_get_dtstart(master);
  // Extra dates given by RDATE make a repeat even without a rule.
  const bool repeats = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY) != nullptr ||
                       icalcomponent_get_first_property(master, ICAL_RDATE_PROPERTY) != nullptr;
  // The whole series also goes when it has a single day, or when "this and later" begins on its
  // first day or before: no day would be left for the rule.
  if (scope == EditScope::EveryDay || !repeats ||
      (scope == EditScope::ThisAndLater && icaltime_compare_date_only(*day, start) <= 0)) {
    for (icalcomponent* c : ComponentsOf(store, uid)) Remove(store, c);
    store.MarkChanged();
    // The empty uid tells the caller that no series goes on.
    return {};
  }
  const icaltimetype occurrence = OccurrenceOn(start, *day);
  for (icalcomponent* c : ComponentsOf(store, uid)) {
    if (c == master) continue;
    // RECURRENCE-ID holds the day the rule gave, not where the changed day stands now: 12 May
    // moved to 9 May still goes when everything from 12 May on is deleted. Left in place, such a
    // component would outlive its day.
    const icaltimetype replaced = icalcomponent_get_recurrenceid(c);
    const bool later = icaltime_compare_date_only(replaced, *day) >= 0;
    if ((scope == EditScope::OnlyThisDay && SameMoment(replaced, occurrence)) ||
        (scope == EditScope::ThisAndLater && later)) {
      Remove(store, c);
    }
  }
  if (scope == EditScope::OnlyThisDay) {
    icalproperty* exdate = icalproperty_new_exdate(occurrence);
    // A time in a named zone needs its TZID beside it; UTC is marked in the value itself, and
    // floating times and DATEs have no zone.
    if (occurrence.zone && !icaltime_is_utc(occurrence)) {
      icalproperty_add_parameter(exdate, icalparameter_new_tzid(icaltimezone_get_tzid(
                                             const_cast<icaltimezone*>(occurrence.zone))));
    }
    icalcomponent_add_property(master, exdate);
  } else {
    // Its result can be passed over: a day on or before the start was dealt with above.
    EndBefore(master, *day);
  }
  Stamp(master);
  store.MarkChanged();
  EventEdit edit;
  edit.uid = uid;
  return edit;
}

EventEdit ChangeOccurrence(EventsStore& store, const std::string& uid, const calendar::Date& original,
                           EditScope scope, const EventNote& note) {
  if (scope == EditScope::EveryDay) return ChangeSeries(store, uid, note);
  if (const std::string why = Check(note); !why.empty()) return Refused(why);
  icalcomponent* master = MasterOf(store, uid);
  const std::optional<icaltimetype> day = ical::IcalDateOf(original);
  if (master == nullptr || !day) return Refused("The note is no longer there.");

  if (scope == EditScope::OnlyThisDay) {
    EventNote single = note;
    // One day needs no rule, and an end left from the series would only trip the check in
    // AddEventNote.
    single.repeat = RepeatChoice::Never;
    single.until.reset();
    EventEdit added;
    if (note.allDay) {
      added = AddEventNote(store, single);  // checked first: nothing is taken out on failure
      if (!added.ok) return added;
    }
    EventEdit edit = DeleteOccurrence(store, uid, original, EditScope::OnlyThisDay);
    if (!edit.ok) return edit;
    if (note.allDay) {
      // The day now lives in a note of its own, so the caller gets that UID instead of the
      // series'.
      edit.uid = added.uid;
    } else {
      edit.plainNote = PlainNote{note.date, note.hour, note.minute, note.text};
    }
    return edit;
  }

  // This and all later days: the old rule ends, a new one begins.
  EventNote later = note;
  std::optional<icalrecurrencetype> kept;
  if (note.repeat == RepeatChoice::Custom) {
    icalproperty* p = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY);
    if (p == nullptr) return Refused("The repeat cannot be made.");
    // A copy taken now, because DeleteOccurrence below ends the old rule or frees the whole
    // master.
    kept = icalproperty_get_rrule(p);
    if (kept->count != 0) {
      // What is left of a counted rule is not counted again from here.
      kept->count = 0;
      kept->until = icaltime_null_time();
    }
    later.repeat = RepeatChoice::EveryDay;  // replaced by the kept rule below
  }
  // AddEventNote would refuse such a note, so it is handed back as a plain one after the old
  // series has been cut.
  if (later.repeat == RepeatChoice::Never && !later.allDay) {
    // No repeat from here on: the day's note goes to its month.
    EventEdit edit = DeleteOccurrence(store, uid, original, EditScope::ThisAndLater);
    if (edit.ok) edit.plainNote = PlainNote{note.date, note.hour, note.minute, note.text};
    return edit;
  }
  // Added before the old series is cut: if this is refused, the old days are all still there.
  EventEdit added = AddEventNote(store, later);
  if (!added.ok) return added;
  if (kept) {
    // The new UID finds only the new series, so the daily rule put in for the time being is
    // replaced there and the old master is not touched.
    if (icalcomponent* made = MasterOf(store, added.uid)) SetRule(made, kept);
  }
  const EventEdit ended = DeleteOccurrence(store, uid, original, EditScope::ThisAndLater);
  if (!ended.ok) return ended;
  return added;
}

}  // namespace notes
