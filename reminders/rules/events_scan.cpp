/*
 * Turns the events file's occurrences for today and tomorrow into reminders, and remembers what
 * that result depended on. Read records the day, the all-day time and the file's stamp; Changed
 * compares the same three, so a caller can skip reading while none of them differs.
 */
#include "reminders/rules/events_scan.h"

#include "notes/event_lines.h"
#include "notes/events_file.h"
#include "notes/notes_store.h"

namespace reminders {

namespace {

bool HasWords(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") != std::string::npos;
}

}  // namespace

DaysAhead DaysToRead(const calendar::Date& today) {
  // Stepping by day number carries over month and year ends: 31 December leads to 1 January.
  return DaysAhead{today, calendar::DateOfDayNumber(calendar::DayNumber(today) + 1)};
}

void AppendOccurrenceReminders(const std::vector<notes::Occurrence>& occurrences,
                               AllDayAt allDayAt, std::vector<Reminder>& out) {
  for (const notes::Occurrence& occurrence : occurrences) {
    if (!HasWords(occurrence.text)) continue;
    Reminder reminder;
    reminder.date = occurrence.date;
    reminder.fromEvents = true;
    reminder.uid = occurrence.uid;
    if (occurrence.allDay) {
      // The test for no value must come first: allDayAt is dereferenced below, where 570 becomes
      // 9:30.
      if (!allDayAt || occurrence.dayOfSpan != 1) continue;
      reminder.allDay = true;
      reminder.hour = *allDayAt / 60;
      reminder.minute = *allDayAt % 60;
    } else {
      reminder.hour = occurrence.hour;
      reminder.minute = occurrence.minute;
    }
    // Integer division drops the minutes inside a five-minute step: 9:07 gives 9 * kSlotsPerHour +
    // 1.
    reminder.slot = reminder.hour * notes::kSlotsPerHour + reminder.minute / 5;
    reminder.text = notes::OccurrenceWords(occurrence);
    out.push_back(std::move(reminder));
  }
}

EventsScan::EventsScan(std::string dataDirectory) : dataDirectory_(std::move(dataDirectory)) {}

std::vector<Reminder> EventsScan::Read(const calendar::Date& today, AllDayAt allDayAt) {
  today_ = today;
  allDayAt_ = allDayAt;
  read_ = true;
  // Cleared on each Read, so the list tells of the latest attempt only and a repaired file is no
  // longer named.
  unreadable_.clear();
  std::vector<Reminder> reminders;
  notes::EventsStore store;
  const notes::EventsResult loaded = notes::LoadEvents(store, dataDirectory_);
  stamp_ = store.stamp;
  if (!loaded.ok) {
    unreadable_.push_back(loaded.fileName);
    // A file that could not be opened has no stamp of its read: its stamp
    // now, so that only a change to it reads it again.
    if (!stamp_.exists) stamp_ = storage::StampOfPath(loaded.fileName);
    return reminders;
  }
  const DaysAhead days = DaysToRead(today);
  AppendOccurrenceReminders(notes::OccurrencesIn(store, days.first, days.last), allDayAt,
                            reminders);
  return reminders;
}

bool EventsScan::Changed(const calendar::Date& today, AllDayAt allDayAt) const {
  // Before the first Read there is nothing to compare with, so the answer is true. These checks
  // come first and spare a look at the file.
  if (!read_ || today != today_ || allDayAt != allDayAt_) return true;
  return storage::StampOfPath(notes::EventsFileName(dataDirectory_)) != stamp_;
}

}  // namespace reminders
