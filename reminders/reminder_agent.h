#pragma once
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

#include "reminders/reminder_settings.h"
#include "reminders/rules/due_rules.h"
#include "reminders/rules/notices.h"
#include "reminders/rules/reminder_sources.h"

class QFileSystemWatcher;

namespace reminders {

class DesktopNotifier;
class Alarm;

// The agent's work: reads the notes of today's and the next month and the
// repeating and all-day notes of today and tomorrow (ReminderSources), sleeps
// until the next reminder is due, and announces each reminder once.
//
// It sleeps on a wall-clock alarm set for the next reminder, or for the next
// midnight when that comes first (a new day may bring another month to read
// and makes yesterday's notes past). The alarm wakes it after a suspend
// and whenever the clock is set, so a clock moved forward announces what it
// skipped as missed and one set back moves the next wake; in between the
// agent costs nothing.
// Changes to the month files and the events file are seen through a file
// system watcher on the data directory (and on those files, for programs
// that write in place); when the watcher cannot watch, their stamps are
// looked at every kFallbackCheckMs instead.
class ReminderAgent : public QObject {
  Q_OBJECT
 public:
  static constexpr int kFallbackCheckMs = 2'000;
  // A wall clock this far off the monotonic one has jumped.
  static constexpr qint64 kJumpSeconds = 5;
  // Bursts of file events (a save's temporary file, then its rename) are
  // taken in once.
  static constexpr int kSettleMs = 100;

  // The agent sets alarm for its wakes and wakes on its signals.
  ReminderAgent(QString dataDirectory, QString statePath, DesktopNotifier& notifier,
                Alarm& alarm, QObject* parent = nullptr);

  // Reads the delivered state and the notes, announces what fell due unseen
  // today and schedules the next wake.
  void Start();

  // Test seams. The wall clock the agent reads (local time), in place of
  // QDateTime::currentDateTime. A longest sleep: a clock faked inside the
  // process (libfaketime) moves without the kernel knowing, so nothing
  // would wake the agent to see it; tests then cap the sleep.
  void SetClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }
  void SetLongestSleep(std::optional<qint64> ms) { longestSleepMs_ = ms; }

 Q_SIGNALS:
  // Reminders were turned off in the settings: the agent's run is over.
  void turnedOff();

 private:
  void Wake();
  void LookAgain();
  void ReadSettings();
  void Rescan(const calendar::Date& today);
  void Evaluate();
  void Announce(const Evaluation& evaluation);
  void Deliver(const Notice& notice);
  void Remember(const std::vector<std::string>& keys, const calendar::Date& today);
  void ScheduleWake(std::optional<int64_t> nextDue, const QDateTime& now);
  QDateTime Now() const;
  calendar::Date Today() const;
  void WatchFiles();

  QString dataDirectory_;
  QString statePath_;
  DesktopNotifier& notifier_;
  ReminderSources scan_;
  DeliveredSet delivered_;
  ReminderSettings settings_;
  std::optional<int64_t> lastLook_;  // `now` of the last evaluation, local seconds
  QElapsedTimer sinceLastLook_;      // monotonic time since then
  Alarm& alarm_;
  QTimer settle_;
  QTimer fallback_;
  QFileSystemWatcher* watcher_;
  std::function<QDateTime()> clock_;
  std::optional<qint64> longestSleepMs_;
  bool wakeOnly_ = false;  // a timer's wake: no file changed, the settings stand
  calendar::Date watchedDay_;  // the day the watched month files are for
  bool toldNoService_ = false;
  bool toldStateFailure_ = false;
};

}  // namespace reminders
