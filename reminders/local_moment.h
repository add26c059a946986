#pragma once
#include <QDateTime>
#include <cstdint>

#include "reminders/rules/local_time.h"

// Between Qt's moments and the rules' local seconds (local_time.h).
namespace reminders {

// The local seconds of moment's date and time of day (milliseconds dropped).
int64_t LocalSecondsOf(const QDateTime& moment);

// The moment (UTC milliseconds since the epoch) at which the local clock
// shows `localSeconds`, in the time zone's own rules: a summer-time change
// between now and then is taken into account, so a note is announced at its
// time on the clock. A local time the zone has no such moment for (29
// February of a year our calendar has and others lack, a time skipped by a
// change to summer time) is counted from now instead.
qint64 MomentOfLocalSeconds(int64_t localSeconds, const QDateTime& now);

// Local seconds of the next midnight after now.
int64_t NextMidnight(int64_t localSecondsNow);

}  // namespace reminders
