/*
 * Turns filed notes into reminders and gives each a text key from which its day can be read back.
 * AppendMonthReminders fills in both the filing slot and the note's own time; KeyOf uses the slot
 * for month notes, while NoteSeconds uses the hour and minute. Both key forms open with the ISO
 * date, which DateOfKey relies on.
 */
#include "reminders/rules/reminder.h"

#include <cstdio>

#include "notes/note_time.h"
#include "notes/note_walk.h"

namespace reminders {

namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      // Doubling the backslash keeps a typed backslash and "n" distinct from a real line break.
      case '\\': out += "\\\\"; break;
      case '|': out += "\\|"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string EventKey(const Reminder& reminder) {
  char time[24];
  std::snprintf(time, sizeof time, "%02d:%02d", reminder.hour, reminder.minute);
  // An all-day key omits the hour, so changing when all-day notes remind does not make a delivered
  // one new.
  return calendar::IsoText(reminder.date) + " " + (reminder.allDay ? "all day" : time) + "|" +
         Escaped(reminder.uid) + "|" + Escaped(reminder.text);
}

}  // namespace

std::string KeyOf(const Reminder& reminder) {
  if (reminder.fromEvents) return EventKey(reminder);
  char slotTime[24];
  // Slot 114 gives 114 / 12 = 9 and 114 % 12 * 5 = 30, so "09:30".
  std::snprintf(slotTime, sizeof slotTime, "%02d:%02d", reminder.slot / notes::kSlotsPerHour,
                reminder.slot % notes::kSlotsPerHour * 5);
  return calendar::IsoText(reminder.date) + " " + slotTime + " " + reminder.text;
}

bool DateOfKey(const std::string& key, calendar::Date& out) {
  // Sixteen is the date, a space and "HH:MM".
  if (key.size() < 16 || key[10] != ' ') return false;
  const std::optional<calendar::Date> date =
      calendar::ParseIsoDate(std::string_view(key).substr(0, 10));
  if (!date) return false;
  out = *date;
  return true;
}

int64_t NoteSeconds(const Reminder& reminder) {
  return LocalSeconds(reminder.date, reminder.hour, reminder.minute);
}

void AppendMonthReminders(const notes::NotesStore& store, const calendar::YearMonth& month,
                          std::vector<Reminder>& out) {
  notes::ForEachNote(store, 1, month.Days(), [&](const notes::FiledText& filed) {
    Reminder reminder;
    reminder.date = calendar::Date{month.year, month.month, filed.day};
    reminder.slot = filed.hour * notes::kSlotsPerHour + filed.slot;
    const notes::TimeOfDay time = filed.Time();
    reminder.hour = time.hour;
    reminder.minute = time.minute;
    reminder.text = filed.text;
    out.push_back(std::move(reminder));
  });
}

}  // namespace reminders
