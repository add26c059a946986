#pragma once
#include <string>
#include <vector>

#include "notes/notes_store.h"
#include "reminders/rules/local_time.h"

namespace reminders {

// One note of a day's schedule as a reminder.
struct Reminder {
  calendar::Date date;
  int hour = 0;    // [0, 23], the note's time as its text gives it
  int minute = 0;  // [0, 59]
  int slot = 0;    // [0, 287], hour * 12 + minute / 5: where the note is filed
  std::string text;  // the stored text, as the schedule shows it: "9:30 AM Dentist"

  friend bool operator==(const Reminder&, const Reminder&) = default;
};

// What "delivered" is remembered by: date, slot and text. A note edited
// afterwards has another text and so is a new reminder.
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
