#pragma once
#include <string>
#include <vector>

#include "reminders/rules/all_day_time.h"
#include "reminders/rules/events_scan.h"
#include "reminders/rules/month_scan.h"

namespace reminders {

// Every file a reminder comes from: the month files (MonthScan) and the
// events file (EventsScan). Each is read again only when it changed, so a
// note typed into a month neither reads the events file again nor tells
// again that it is damaged; and a damaged events file leaves the months'
// reminders as they are.
class ReminderSources {
 public:
  explicit ReminderSources(const std::string& dataDirectory);

  // Reads again what changed since the last Read (everything at the first);
  // afterwards reminders() holds the reminders of both, in the order they
  // fall due by their own time (a month's note before a repeat at the same
  // time).
  void Read(const calendar::Date& today, AllDayAt allDayAt);

  // True when Read would read something again.
  bool Changed(const calendar::Date& today, AllDayAt allDayAt) const;

  const std::vector<Reminder>& reminders() const { return reminders_; }

  // The files the last Read could not use, of those it read.
  const std::vector<std::string>& unreadable() const { return unreadable_; }

 private:
  void Take(bool fromEvents, std::vector<Reminder> read);

  MonthScan months_;
  EventsScan events_;
  std::vector<Reminder> reminders_;
  std::vector<std::string> unreadable_;
};

}  // namespace reminders
