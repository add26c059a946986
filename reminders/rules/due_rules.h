#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "reminders/rules/reminder.h"

namespace reminders {

// Keys (KeyOf) of the reminders already announced, or passed over on purpose.
using DeliveredSet = std::set<std::string>;

// The minutes a reminder may come before its note: the settings' choices.
inline constexpr int kMinutesBeforeChoices[] = {0, 5, 10, 15, 30, 60};
// A stored value that is none of the choices reads as 0.
int MinutesBeforeFromStored(int stored);

// A reminder later than this after its due time, seen for the first time, no
// longer counts as on time: it fell due while nobody watched (the agent did
// not run, the machine slept, the clock jumped).
inline constexpr int64_t kOnTimeGraceSeconds = 90;

// Local seconds at which the reminder falls due: minutesBefore before its
// time; an all-day note at its time (the one all-day notes remind at).
int64_t DueSeconds(const Reminder& reminder, int minutesBefore);

// What to do at `now` with the reminders of today and the days after.
struct Evaluation {
  std::vector<Reminder> onTime;      // due now: announce as is
  std::vector<Reminder> missed;      // fell due unseen today: announce as missed
  std::vector<Reminder> passedOver;  // written for a time already past when it
                                     // appeared: remember, announce nothing
  std::optional<int64_t> nextDue;    // local seconds of the next one still to come
};

// Sorts every reminder not yet delivered whose note lies today or later
// (notes of earlier days are never announced):
// - due within kOnTimeGraceSeconds before now: on time;
// - due earlier, and after lastLook (or with no look yet, at start): missed;
// - due earlier, at or before lastLook: it was not there at the last look.
//   When the note's own time is still after lastLook (the minutes before
//   grew, or it was written for a time just coming) it is on time, else it
//   is passed over.
// lastLook is the `now` of the previous evaluation of this run. A clock set
// back never repeats one: delivered keys stay delivered.
Evaluation Evaluate(const std::vector<Reminder>& reminders, const DeliveredSet& delivered,
                    int64_t now, std::optional<int64_t> lastLook, int minutesBefore);

// The months whose notes can fall due from `today` on within the look-ahead:
// today's month and the next one (a note early on the 1st with minutes
// before falls due on the last day of the month before).
struct MonthsAhead {
  calendar::YearMonth first;   // today's month
  calendar::YearMonth second;  // the next month
};
MonthsAhead MonthsToRead(const calendar::Date& today);

// Drops keys of days before `today`: they can never be due again.
void ForgetEarlierDays(DeliveredSet& delivered, const calendar::Date& today);

}  // namespace reminders
