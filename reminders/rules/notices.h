#pragma once
#include <string>
#include <vector>

#include "reminders/rules/reminder.h"

namespace reminders {

// One desktop notification: what it says, the day its "Open" shows and the
// reminders it announces (marked delivered when it goes out).
struct Notice {
  std::string summary;
  std::string body;
  calendar::Date day;
  std::vector<std::string> keys;
};

// "missed, " before a reminder that fell due unseen.
inline constexpr const char* kMissedPrefix = "missed, ";
// More missed reminders than this come as one notification listing them.
inline constexpr std::size_t kMissedOneByOne = 3;

// The date as the body says it: "Monday, the Sixth day of May, 2024".
std::string BodyDate(const calendar::Date& date);

// Summary: the note as the schedule shows it; body: its date.
Notice OnTimeNotice(const Reminder& reminder);

// Each missed reminder as its own notice ("missed, 9:30 AM Dentist"), or,
// when there are more than kMissedOneByOne, one notice: summary "5 missed
// reminders", body the date and a line "missed, ..." for each.
std::vector<Notice> MissedNotices(const std::vector<Reminder>& missed);

}  // namespace reminders
