#include "reminders/rules/reminder.h"

#include <cstdio>
#include <cstring>

#include "notes/note_time.h"
#include "notes/schedule_line.h"

namespace reminders {

std::string KeyOf(const Reminder& reminder) {
  char slotTime[24];
  std::snprintf(slotTime, sizeof slotTime, "%02d:%02d", reminder.slot / notes::kSlotsPerHour,
                reminder.slot % notes::kSlotsPerHour * 5);
  return calendar::IsoText(reminder.date) + " " + slotTime + " " + reminder.text;
}

bool DateOfKey(const std::string& key, calendar::Date& out) {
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
  const int days = month.Days();
  for (int day = 1; day <= days; ++day) {
    for (int hour = 0; hour < notes::kSlotHours; ++hour) {
      for (int slot = 0; slot < notes::kSlotsPerHour; ++slot) {
        const int index = store.slotTable.slot[day - 1][hour][slot];
        if (index < 0 || index >= notes::kNoteTexts) continue;
        const char* text = store.texts.text[index];
        const std::string line(text, strnlen(text, notes::kNoteTextSize));
        if (notes::SplitScheduleLine(line).note.empty()) continue;
        Reminder reminder;
        reminder.date = calendar::Date{month.year, month.month, day};
        reminder.slot = hour * notes::kSlotsPerHour + slot;
        // The text's own minute when it names this slot, else the slot's.
        const notes::SlotTime time = notes::SlotOfTime(line);
        const bool textFits = time.valid && time.hour == hour && time.slot == slot;
        reminder.hour = hour;
        reminder.minute = textFits ? time.minute : slot * 5;
        reminder.text = line;
        out.push_back(std::move(reminder));
      }
    }
  }
}

}  // namespace reminders
