/*
 * Converts between Qt's date-times and a count of local wall-clock seconds, and finds the next
 * midnight on that count.
 */
#include "reminders/local_moment.h"

namespace reminders {

int64_t LocalSecondsOf(const QDateTime& moment) {
  const QDate date = moment.date();
  const QTime time = moment.time();
  return LocalSeconds(calendar::Date{date.year(), date.month(), date.day()}, time.hour(),
                      time.minute(), time.second());
}

qint64 MomentOfLocalSeconds(int64_t localSeconds, const QDateTime& now) {
  const calendar::Date date = DateOfLocalSeconds(localSeconds);
  const int64_t ofDay = localSeconds - calendar::DayNumber(date) * kSecondsPerDay;  // [0, 86399]
  const QDate day(date.year, date.month, date.day);
  const QTime time(static_cast<int>(ofDay / 3600), static_cast<int>(ofDay / 60 % 60),
                   static_cast<int>(ofDay % 60));
  const QDateTime at(day, time, Qt::LocalTime);
  // A time skipped by a clock change fails this check, and the wall-clock distance is added to now
  // instead. At 01:30:00.400 with 02:30 skipped, that is 3600 s less the 400 ms.
  if (at.isValid() && at.date() == day && at.time() == time) return at.toMSecsSinceEpoch();
  return now.toMSecsSinceEpoch() + (localSeconds - LocalSecondsOf(now)) * 1000 -
         now.time().msec();
}

int64_t NextMidnight(int64_t localSecondsNow) {
  // Strictly later than now: exactly at midnight it gives the following one.
  return (calendar::DayNumber(DateOfLocalSeconds(localSecondsNow)) + 1) * kSecondsPerDay;
}

}  // namespace reminders
