/*
 * Words reminders as notices. MissedNotices builds on OnTimeNotice while the list is short and
 * folds a longer one into a single notice; either way every reminder's key goes along in keys.
 */
#include "reminders/rules/notices.h"

#include "diary/date_heading.h"

namespace reminders {

std::string BodyDate(const calendar::Date& date) {
  return diary::FullDateHeading(date, calendar::WeekdayOf(date));
}

Notice OnTimeNotice(const Reminder& reminder) {
  return Notice{reminder.text, BodyDate(reminder.date), reminder.date, {KeyOf(reminder)}};
}

std::vector<Notice> MissedNotices(const std::vector<Reminder>& missed) {
  std::vector<Notice> notices;
  if (missed.empty()) return notices;
  // Three missed reminders give three notices; four give one, "4 missed reminders", with four
  // lines under the date.
  if (missed.size() <= kMissedOneByOne) {
    for (const Reminder& reminder : missed) {
      Notice notice = OnTimeNotice(reminder);
      notice.summary = kMissedPrefix + notice.summary;
      notices.push_back(std::move(notice));
    }
    return notices;
  }
  Notice combined;
  combined.summary = std::to_string(missed.size()) + " missed reminders";
  // The first reminder gives the date and the day, whatever days the others fall on.
  combined.body = BodyDate(missed.front().date);
  combined.day = missed.front().date;
  for (const Reminder& reminder : missed) {
    combined.body += "\n" + std::string(kMissedPrefix) + reminder.text;
    combined.keys.push_back(KeyOf(reminder));
  }
  notices.push_back(std::move(combined));
  return notices;
}

}  // namespace reminders
