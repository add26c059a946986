/*
 * Builds the agenda items of a date range from two sources: the occurrences of the events file,
 * expanded once for the whole range, and the month files' notes, read one month after another into
 * a single reused store. WalkDayInOrder merges the two for each day, and its callbacks turn every
 * visit into an item. A failed read does not stop a listing: its message joins problems_, and the
 * listing goes on with what the store then holds.
 */
#include "notes/this_computer_items.h"

#include <map>

#include "notes/clipboard_rules.h"
#include "notes/day_rows.h"
#include "notes/event_lines.h"
#include "notes/month_notes_file.h"
#include "notes/note_walk.h"
#include "notes/occurrences.h"

namespace notes {

namespace {

AgendaItem ItemOf(const Occurrence& occurrence) {
  AgendaItem item;
  item.date = occurrence.date;
  item.allDay = occurrence.allDay;
  item.hour = occurrence.hour;
  item.minute = occurrence.minute;
  item.dayOfSpan = occurrence.dayOfSpan;
  item.spanDays = occurrence.spanDays;
  item.text = occurrence.text;
  item.calendar = kThisComputerName;
  item.repeating = OccurrenceRepeats(occurrence);
  return item;
}

// The fields not set here (allDay, the span, repeating) keep AgendaItem's defaults.
AgendaItem ItemOf(const calendar::Date& date, const FiledText& filed) {
  const TimeOfDay time = filed.Time();
  AgendaItem item;
  item.date = date;
  item.hour = time.hour;
  item.minute = time.minute;
  item.text = NotePartOfLine(filed.note);
  item.calendar = kThisComputerName;
  return item;
}

// One day in the schedule's order (WalkDayInOrder), the notes without the
// bare time lines.
void AppendDay(const NotesStore& month, const calendar::Date& date,
               const std::vector<Occurrence>& occurrences, std::vector<AgendaItem>& items) {
  DayOrderVisit visit;
  visit.occurrence = [&items](const Occurrence& occurrence) { items.push_back(ItemOf(occurrence)); };
  visit.slot = [&](const FiledText& filed, bool) {
    if (filed.HasNote()) items.push_back(ItemOf(date, filed));
  };
  WalkDayInOrder(month, date.day, occurrences, visit);
}

}  // namespace

ThisComputerItems::ThisComputerItems(std::string dataDirectory)
    : dataDirectory_(std::move(dataDirectory)), month_(std::make_unique<NotesStore>()) {}

ThisComputerItems::~ThisComputerItems() = default;

const EventsStore& ThisComputerItems::Events() {
  // The store is set before the read, so a failed read is not tried again at the next listing and
  // its error is noted once.
  if (!events_) {
    events_ = std::make_unique<EventsStore>();
    const EventsResult read = LoadEvents(*events_, dataDirectory_);
    if (!read.ok) problems_.push_back(read.error);
  }
  return *events_;
}

std::vector<AgendaItem> ThisComputerItems::ItemsIn(const calendar::Date& from,
                                                   const calendar::Date& to) {
  std::vector<AgendaItem> items;
  // A reversed range gives an empty list before any file is read.
  if (to < from) return items;
  // One expansion of the repeats for the whole period, handed out by day.
  std::map<calendar::Date, std::vector<Occurrence>> byDay;
  for (Occurrence& occurrence : OccurrencesIn(Events(), from, to)) {
    byDay[occurrence.date].push_back(std::move(occurrence));
  }
  // Stands in for days without occurrences, so that looking them up adds no entries to the map.
  const std::vector<Occurrence> none;
  for (calendar::YearMonth month = from.Month(); month <= to.Month(); month = month.Next()) {
    const FileResult read = ReadMonthNotes(*month_, dataDirectory_, month);
    if (!read.ok) problems_.push_back(read.error);
    // From 28 January to 3 February, January gives days 28 to 31 and February 1 to 3; a month in
    // between is listed whole.
    const int first = month == from.Month() ? from.day : 1;
    const int last = month == to.Month() ? to.day : month.Days();
    for (int day = first; day <= last; ++day) {
      const calendar::Date date{month.year, month.month, day};
      const auto found = byDay.find(date);
      AppendDay(*month_, date, found == byDay.end() ? none : found->second, items);
    }
  }
  return items;
}

}  // namespace notes
