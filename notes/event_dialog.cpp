/*
 * Translates stored iCalendar events into the values and words a note dialog shows. An occurrence
 * is tied to its series by uid, so EventNoteOf finds the series' main component with MasterOf and
 * lets ReadRule reduce its rules to a choice, an end date and a sentence; EventWhen takes the same
 * path from a bare uid. RepeatChoiceWords goes the other way and builds a rule from a choice to
 * get its wording.
 */
#include "notes/event_dialog.h"

#include <cctype>

#include "ical/dates.h"
#include "notes/note_time.h"

namespace notes {

namespace {

// The rule's own component of uid (the one without a RECURRENCE-ID).
icalcomponent* MasterOf(const EventsStore& store, const std::string& uid) {
  // The result points into the store's calendar and is not the caller's to free. The walk uses the
  // calendar's own iterator, so another walk of its components inside this loop would disturb it.
  icalcomponent* calendar = store.calendar.get();
  if (calendar == nullptr) return nullptr;
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    const char* own = icalcomponent_get_uid(c);
    // A changed occurrence shares the uid of its series, so matching by uid alone could return a
    // single day's exception.
    if (own && uid == own && icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) == nullptr) {
      return c;
    }
  }
  return nullptr;
}

struct RuleOfMaster {
  RepeatChoice choice = RepeatChoice::Never;
  std::optional<calendar::Date> until;
  std::string description = "Does not repeat";
};

RuleOfMaster ReadRule(icalcomponent* master) {
  RuleOfMaster read;
  const icaltimetype start = icalcomponent_get_dtstart(master);
  int rules = 0;
  icalrecurrencetype rule{};
  for (icalproperty* p = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY); p;
       p = icalcomponent_get_next_property(master, ICAL_RRULE_PROPERTY)) {
    rule = icalproperty_get_rrule(p);
    ++rules;
  }
  const bool rdates = icalcomponent_get_first_property(master, ICAL_RDATE_PROPERTY) != nullptr;
  // One choice cannot express several rules or added dates, so these count as custom whatever each
  // rule says.
  if (rules > 1 || rdates) {
    read.choice = RepeatChoice::Custom;
    read.description = "Repeats (custom rule from import)";
    return read;
  }
  const icalrecurrencetype* given = rules == 1 ? &rule : nullptr;
  read.choice = ChoiceOfRule(given, start);
  read.description = RepeatDescription(given, start);
  // until stays empty for a custom rule, just as for one without an end.
  if (given != nullptr && read.choice != RepeatChoice::Custom) {
    if (const std::optional<icaltimetype> until = UntilDateOf(rule, start)) {
      read.until = ical::CalendarDateOf(*until);
    }
  }
  return read;
}

std::string Lowered(std::string text) {
  // Only the first letter changes, so a weekday name further on keeps its capital. The cast
  // matters because tolower is undefined for a negative char.
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

std::vector<RepeatChoice> RepeatChoicesOffered(bool custom) {
  std::vector<RepeatChoice> choices = {
      RepeatChoice::Never,         RepeatChoice::EveryDay,         RepeatChoice::EveryWeekday,
      RepeatChoice::EveryWeek,     RepeatChoice::EveryTwoWeeks,    RepeatChoice::EveryMonthOnDate,
      RepeatChoice::EveryMonthOnWeekday, RepeatChoice::EveryYear};
  if (custom) choices.push_back(RepeatChoice::Custom);
  return choices;
}

std::string RepeatChoiceWords(RepeatChoice choice, const calendar::Date& date) {
  if (choice != RepeatChoice::EveryMonthOnDate && choice != RepeatChoice::EveryMonthOnWeekday) {
    return RepeatChoiceText(choice);
  }
  const std::optional<icaltimetype> start = ical::IcalDateOf(date);
  if (!start) return RepeatChoiceText(choice);
  const std::optional<icalrecurrencetype> rule = RuleOfChoice(choice, *start, std::nullopt);
  if (!rule) return RepeatChoiceText(choice);
  // "Repeats every month on the second Tuesday" names the day; the choice
  // reads "Every month on the second Tuesday".
  const std::string described = RepeatDescription(&*rule, *start);
  constexpr std::string_view kLead = "Repeats every ";
  // Only a description with this opening loses its first 14 characters; any other wording falls
  // back to the choice's plain text.
  if (described.compare(0, kLead.size(), kLead) != 0) return RepeatChoiceText(choice);
  return "Every " + described.substr(kLead.size());
}

EventNote EventNoteOf(const EventsStore& store, const Occurrence& occurrence) {
  EventNote note;
  note.date = occurrence.date;
  note.allDay = occurrence.allDay;
  note.hour = occurrence.hour;
  note.minute = occurrence.minute;
  note.text = occurrence.text;
  note.repeat = occurrence.repeat;
  // The series' rule overrides the occurrence's repeat. Without a master that repeat stands and
  // until is empty.
  if (icalcomponent* master = MasterOf(store, occurrence.uid)) {
    const RuleOfMaster rule = ReadRule(master);
    note.repeat = rule.choice;
    note.until = rule.until;
  }
  return note;
}

bool SameEventNote(const EventNote& a, const EventNote& b) {
  // An all-day note's hour and minute are ignored, so two that differ only in 0:00 and 9:30 count
  // as the same.
  const bool sameTime = a.allDay || (a.hour == b.hour && a.minute == b.minute);
  return a.date == b.date && a.allDay == b.allDay && sameTime && a.text == b.text &&
         a.repeat == b.repeat && a.until == b.until;
}

std::string EventWhen(const EventsStore& store, const std::string& uid) {
  icalcomponent* master = MasterOf(store, uid);
  if (master == nullptr) return "a note removed here";
  // This is the start of the series, not the day of a later occurrence.
  const icaltimetype start = icalcomponent_get_dtstart(master);
  const std::optional<calendar::Date> date = ical::CalendarDateOf(start);
  std::string when = date ? calendar::IsoText(*date) : std::string("an unknown day");
  when += icaltime_is_date(start) ? std::string(", all day") : ", " + TimeText(start.hour, start.minute);
  return when + ", " + Lowered(ReadRule(master).description);
}

}  // namespace notes
