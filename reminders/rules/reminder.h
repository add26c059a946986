#pragma once
#include <string>
#include <vector>

#include "notes/notes_store.h"
#include "reminders/rules/local_time.h"

namespace reminders {

// One note of a day's schedule as a reminder: a note of a month file, or
// one day of a repeating or all-day note of the events file.
struct Reminder {
  calendar::Date date;
  int hour = 0;    // [0, 23], the note's time as its text gives it; for an
  int minute = 0;  // [0, 59]  all-day note, the time all-day notes remind at
  int slot = 0;    // [0, 287], hour * 12 + minute / 5: where the note is filed
  std::string text;  // as the schedule shows it: "9:30 AM Dentist", "All day: Holiday"
  bool fromEvents = false;  // a day of a note of the events file, known by its UID
  std::string uid;          // that note's UID
  bool allDay = false;      // an all-day note: no minutes before

  friend bool operator==(const Reminder&, const Reminder&) = default;
};

// What "delivered" is remembered by: date, slot and text
// ("2024-05-06 09:30 9:30 AM Dentist"). A note edited afterwards has another
// text and so is a new reminder. A day of a note of the events file is known
// by its date, its time (or "all day"), its UID and its text, with "|"
// between them ("2024-05-07 09:00|uid|9:00 AM Standup"): each day of a repeat
// is a reminder of its own, and no month note's key looks like one. Its UID
// and text are escaped ("\\", "\|", "\n", "\r"), so a key is one line of
// the state file whatever they hold.
std::string KeyOf(const Reminder& reminder);

// The date a key names, false when it names none (a damaged line).
bool DateOfKey(const std::string& key, calendar::Date& out);

// Local seconds of the note's own time.
int64_t NoteSeconds(const Reminder& reminder);

// Appends a reminder for every note of month in the store, in the order of
// day, hour and slot. A line without a note part reminds of nothing.
void AppendMonthReminders(const notes::NotesStore& store, const calendar::YearMonth& month,
                          std::vector<Reminder>& out);

}  // namespace reminders
