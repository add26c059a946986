#include "reminders/wall_clock_alarm.h"

#include <QDateTime>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/timerfd.h>
#include <unistd.h>

namespace reminders {

WallClockAlarm::WallClockAlarm(QObject* parent) : Alarm(parent) {
  step_.setSingleShot(true);
  step_.setTimerType(Qt::PreciseTimer);
  connect(&step_, &QTimer::timeout, this, &WallClockAlarm::rang);
  fd_ = ::timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK);
  if (fd_ < 0) {
    std::fprintf(stderr,
                 "vespria: no wall-clock timer (%s); reminders look at the clock every %d s\n",
                 std::strerror(errno), kFallbackStepMs / 1000);
    return;
  }
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &WallClockAlarm::OnReadable);
}

WallClockAlarm::~WallClockAlarm() {
  if (fd_ >= 0) ::close(fd_);
}

void WallClockAlarm::RingAt(qint64 msSinceEpoch) {
  if (fd_ < 0) {
    const qint64 until = msSinceEpoch - QDateTime::currentMSecsSinceEpoch();
    step_.start(static_cast<int>(std::clamp<qint64>(until, 0, kFallbackStepMs)));
    return;
  }
  // A zero it_value would disarm the timer: the earliest moment is 1 ns.
  itimerspec when{};
  when.it_value.tv_sec = std::max<qint64>(msSinceEpoch / 1000, 0);
  when.it_value.tv_nsec = std::max<qint64>(msSinceEpoch % 1000, 0) * 1'000'000;
  if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0) when.it_value.tv_nsec = 1;
  if (::timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr) != 0) {
    // Not expected with a valid time; ring rather than sleep for ever.
    std::fprintf(stderr, "vespria: cannot set the wall-clock timer: %s\n", std::strerror(errno));
    step_.start(0);
  }
}

void WallClockAlarm::OnReadable() {
  std::uint64_t expirations = 0;
  const ssize_t got = ::read(fd_, &expirations, sizeof expirations);
  if (got == sizeof expirations) {
    Q_EMIT rang();
  } else if (got < 0 && errno == ECANCELED) {
    Q_EMIT clockSet();
  }
  // EAGAIN: a moment set again after it fired, before this read; nothing due.
}

}  // namespace reminders
