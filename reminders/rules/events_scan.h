#pragma once
#include <string>
#include <vector>

#include "notes/occurrences.h"
#include "reminders/rules/all_day_time.h"
#include "reminders/rules/reminder.h"
#include "storage/file_stamp.h"

namespace reminders {

// The days whose repeating and all-day notes can remind from today on:
// today and tomorrow (a note early tomorrow, with minutes before, falls due
// today; an all-day note reminds on its own day).
struct DaysAhead {
  calendar::Date first;  // today
  calendar::Date last;   // tomorrow
};
DaysAhead DaysToRead(const calendar::Date& today);

// Appends a reminder for each occurrence: a timed one at its time; an
// all-day note at allDayAt, on its first day only (a trip over three days
// reminds once, as it begins), and not at all when allDayAt is never. An
// occurrence without words reminds of nothing, as a bare time line does not.
void AppendOccurrenceReminders(const std::vector<notes::Occurrence>& occurrences,
                               AllDayAt allDayAt, std::vector<Reminder>& out);

// Reads the repeating and all-day notes of the events file, as MonthScan
// reads the months: through a store that lives for one Read only, and never
// writing (LoadEvents reads; nothing here saves). A missing file gives no
// reminders; a file that cannot be read or used (damaged, too large) gives
// none either and is named in `unreadable`, while the months' reminders go
// on as before.
class EventsScan {
 public:
  explicit EventsScan(std::string dataDirectory);

  // The reminders of today and tomorrow (DaysToRead).
  std::vector<Reminder> Read(const calendar::Date& today, AllDayAt allDayAt);

  // True when the file is no longer what the last Read read (changed,
  // replaced, removed or created), today is another day, or all-day notes
  // remind at another time now.
  bool Changed(const calendar::Date& today, AllDayAt allDayAt) const;

  const std::vector<std::string>& unreadable() const { return unreadable_; }

 private:
  std::string dataDirectory_;
  calendar::Date today_;
  AllDayAt allDayAt_;
  storage::FileStamp stamp_;
  bool read_ = false;
  std::vector<std::string> unreadable_;
};

}  // namespace reminders
