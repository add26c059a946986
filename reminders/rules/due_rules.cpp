/*
 * Decides from plain numbers which reminders are due, missed or next. It reads no clock and keeps
 * no state: the caller passes in now, the last look and the delivered set, and records the outcome
 * itself.
 */
#include "reminders/rules/due_rules.h"

#include <algorithm>

namespace reminders {

int MinutesBeforeFromStored(int stored) {
  for (int choice : kMinutesBeforeChoices) {
    if (choice == stored) return stored;
  }
  return 0;
}

int64_t DueSeconds(const Reminder& reminder, int minutesBefore) {
  if (reminder.allDay) return NoteSeconds(reminder);
  return NoteSeconds(reminder) - int64_t{60} * minutesBefore;
}

Evaluation Evaluate(const std::vector<Reminder>& reminders, const DeliveredSet& delivered,
                    int64_t now, std::optional<int64_t> lastLook, int minutesBefore) {
  Evaluation result;
  const calendar::Date today = DateOfLocalSeconds(now);
  for (const Reminder& reminder : reminders) {
    if (reminder.date < today) continue;
    const int64_t due = DueSeconds(reminder, minutesBefore);
    // Most reminders lie ahead: their key is made only when they could be next.
    if (due > now && result.nextDue && due >= *result.nextDue) continue;
    if (delivered.contains(KeyOf(reminder))) continue;
    if (due > now) {
      // The check above let this one through only if nextDue was empty or later, so the assignment
      // keeps the earliest without another comparison.
      result.nextDue = due;
    } else if (now - due <= kOnTimeGraceSeconds) {
      result.onTime.push_back(reminder);
    } else if (!lastLook || due > *lastLook) {
      result.missed.push_back(reminder);
    } else if (NoteSeconds(reminder) > *lastLook) {
      // Example: last look 10:00, now 10:05, a 10:20 note whose lead has just grown to 30 minutes.
      // It was due at 9:50, before the look, but the note itself is still after it.
      result.onTime.push_back(reminder);
    } else {
      result.passedOver.push_back(reminder);
    }
  }
  return result;
}

MonthsAhead MonthsToRead(const calendar::Date& today) {
  return MonthsAhead{today.Month(), today.Month().Next()};
}

void ForgetEarlierDays(DeliveredSet& delivered, const calendar::Date& today) {
  // Entries that DateOfKey cannot read are dropped as well.
  std::erase_if(delivered, [&](const std::string& key) {
    calendar::Date date;
    return !DateOfKey(key, date) || date < today;
  });
}

}  // namespace reminders
