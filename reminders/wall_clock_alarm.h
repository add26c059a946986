#pragma once
#include <QObject>
#include <QTimer>

class QSocketNotifier;

namespace reminders {

// An alarm on the wall clock, as the reminder agent sleeps on it.
class Alarm : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Rings once at msSinceEpoch (UTC milliseconds), in place of any moment
  // set before; a moment already past rings at once.
  virtual void RingAt(qint64 msSinceEpoch) = 0;

 Q_SIGNALS:
  // The moment came (or, for an alarm that cannot hear the clock being set,
  // a step of its sleep passed).
  void rang();
  // The wall clock was set; the moment no longer stands and must be set again.
  void clockSet();
};

// The alarm of the real clock. It rings when the real-time clock reaches a
// moment, however the time until then passes (a suspend included), and it
// tells at once when the clock is set (by hand, by a time service stepping
// it, on resume from suspend), so its owner can look again: a clock moved
// forward may have skipped reminders, one set back has moved the next.
//
// On Linux one timerfd on CLOCK_REALTIME does both, armed with an absolute
// time and TFD_TIMER_CANCEL_ON_SET; the process sleeps in between. Where no
// timerfd can be made, a plain timer sleeps kFallbackStepMs at most at a time
// and rings at each step: the owner then finds a jump itself.
class WallClockAlarm : public Alarm {
  Q_OBJECT
 public:
  static constexpr int kFallbackStepMs = 30'000;

  explicit WallClockAlarm(QObject* parent = nullptr);
  ~WallClockAlarm() override;

  void RingAt(qint64 msSinceEpoch) override;

  // True when the alarm hears of the clock being set (a timerfd is there).
  bool HearsClockSet() const { return fd_ >= 0; }

 private:
  void OnReadable();

  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  QTimer step_;  // without a timerfd
};

}  // namespace reminders
