/*
 * Keeps one sorted list of reminders from the month files and the events file. Read asks each
 * scanner whether it changed, and Take swaps in only that scanner's share, told apart by
 * fromEvents.
 */
#include "reminders/rules/reminder_sources.h"

#include <algorithm>

namespace reminders {

ReminderSources::ReminderSources(const std::string& dataDirectory)
    : months_(dataDirectory), events_(dataDirectory) {}

void ReminderSources::Read(const calendar::Date& today, AllDayAt allDayAt) {
  // Cleared even when nothing is read again, so a damaged file is named once and not at every
  // Read.
  unreadable_.clear();
  if (months_.Changed(today)) {
    Take(false, months_.Read(today));
    unreadable_ = months_.unreadable();
  }
  if (events_.Changed(today, allDayAt)) {
    Take(true, events_.Read(today, allDayAt));
    unreadable_.insert(unreadable_.end(), events_.unreadable().begin(),
                       events_.unreadable().end());
  }
}

bool ReminderSources::Changed(const calendar::Date& today, AllDayAt allDayAt) const {
  return months_.Changed(today) || events_.Changed(today, allDayAt);
}

// Replaces the reminders of one kind of file with those just read.
void ReminderSources::Take(bool fromEvents, std::vector<Reminder> read) {
  std::erase_if(reminders_, [&](const Reminder& r) { return r.fromEvents == fromEvents; });
  reminders_.insert(reminders_.end(), std::make_move_iterator(read.begin()),
                    std::make_move_iterator(read.end()));
  // At equal times a month's note comes before a repeat; two of the same kind keep the order they
  // were read in.
  std::stable_sort(reminders_.begin(), reminders_.end(), [](const Reminder& a, const Reminder& b) {
    const int64_t at = NoteSeconds(a);
    const int64_t bt = NoteSeconds(b);
    if (at != bt) return at < bt;
    return !a.fromEvents && b.fromEvents;
  });
}

}  // namespace reminders
