#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

#include "reminders/reminder_settings.h"
#include "reminders/rules/due_rules.h"
#include "reminders/rules/month_scan.h"
#include "reminders/rules/notices.h"

class QFileSystemWatcher;

namespace reminders {

class DesktopNotifier;

// The agent's work: reads the notes of today's and the next month, sleeps
// until the next reminder is due, and announces each reminder once.
//
// It sleeps on one single-shot timer, at most kLongestSleepMs at a time: a
// wake with nothing due costs two stat calls and a walk over the reminders in
// memory. The long sleeps' only purpose is to notice a clock that jumped
// (a resume from suspend, a clock set by hand): the wall clock then moved
// more or less than the monotonic one.
// Changes to the month files are seen through a file system watcher on the
// data directory (and on the two month files, for programs that write in
// place); when the watcher cannot watch, the month files' stamps are looked
// at every kFallbackCheckMs instead.
class ReminderAgent : public QObject {
  Q_OBJECT
 public:
  static constexpr int kLongestSleepMs = 30'000;
  static constexpr int kFallbackCheckMs = 2'000;
  // A wall clock this far off the monotonic one has jumped.
  static constexpr qint64 kJumpSeconds = 5;
  // Bursts of file events (a save's temporary file, then its rename) are
  // taken in once.
  static constexpr int kSettleMs = 100;

  ReminderAgent(QString dataDirectory, QString statePath, DesktopNotifier& notifier,
                QObject* parent = nullptr);

  // Reads the delivered state and the notes, announces what fell due unseen
  // today and schedules the next wake.
  void Start();

  // Asked at every wake: true once the login session is over (its bus is
  // gone); the agent then quits.
  void SetSessionEnds(std::function<bool()> ends) { sessionEnds_ = std::move(ends); }

 Q_SIGNALS:
  // Reminders were turned off in the settings: the agent's run is over.
  void turnedOff();

 private:
  void Wake();
  void LookAgain();
  void ReadSettings();
  void Rescan(const Date& today);
  void Evaluate();
  void Announce(const Evaluation& evaluation);
  void Deliver(const Notice& notice);
  void Remember(const std::vector<std::string>& keys, const Date& today);
  void ScheduleWake(std::optional<int64_t> nextDue, int64_t now);
  void WatchFiles();

  QString dataDirectory_;
  QString statePath_;
  DesktopNotifier& notifier_;
  MonthScan scan_;
  std::vector<Reminder> reminders_;
  DeliveredSet delivered_;
  ReminderSettings settings_;
  std::optional<int64_t> lastLook_;  // `now` of the last evaluation, local seconds
  QElapsedTimer sinceLastLook_;      // monotonic time since then
  QTimer wake_;
  QTimer settle_;
  QTimer fallback_;
  QFileSystemWatcher* watcher_;
  std::function<bool()> sessionEnds_;
  bool wakeOnly_ = false;  // a timer's wake: no file changed, the settings stand
  Date watchedDay_;        // the day the watched month files are for
  bool toldNoService_ = false;
  bool toldStateFailure_ = false;
};

// Local seconds of the wall clock now.
int64_t LocalSecondsNow();

}  // namespace reminders
