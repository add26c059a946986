#include "reminders/reminder_agent.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSettings>
#include <cstdio>

#include "notes/events_file.h"
#include "notes/month_notes_file.h"
#include "reminders/desktop_notifier.h"
#include "reminders/local_moment.h"
#include "reminders/rules/delivered_state.h"
#include "reminders/rules/notices.h"
#include "reminders/wall_clock_alarm.h"

namespace reminders {

ReminderAgent::ReminderAgent(QString dataDirectory, QString statePath, DesktopNotifier& notifier,
                             Alarm& alarm, QObject* parent)
    : QObject(parent),
      dataDirectory_(std::move(dataDirectory)),
      statePath_(std::move(statePath)),
      notifier_(notifier),
      scan_(dataDirectory_.toStdString()),
      alarm_(alarm),
      watcher_(new QFileSystemWatcher(this)) {
  // A clock set is a wake like any other: the wall clock is read afresh.
  connect(&alarm_, &Alarm::rang, this, &ReminderAgent::Wake);
  connect(&alarm_, &Alarm::clockSet, this, &ReminderAgent::Wake);
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &ReminderAgent::LookAgain);
  fallback_.setInterval(kFallbackCheckMs);
  connect(&fallback_, &QTimer::timeout, this, [this] {
    if (scan_.Changed(Today(), settings_.allDayAt)) LookAgain();
  });
  connect(watcher_, &QFileSystemWatcher::directoryChanged, &settle_, qOverload<>(&QTimer::start));
  connect(watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
  connect(&notifier_, &DesktopNotifier::serviceAppeared, this, [this] {
    if (toldNoService_) std::fputs("vespria: a notification service is there now\n", stderr);
    toldNoService_ = false;
    Evaluate();
  });
}

QDateTime ReminderAgent::Now() const {
  return clock_ ? clock_() : QDateTime::currentDateTime();
}

calendar::Date ReminderAgent::Today() const {
  return DateOfLocalSeconds(LocalSecondsOf(Now()));
}

void ReminderAgent::Start() {
  ReadSettings();
  delivered_ = LoadDeliveredState(statePath_.toStdString());
  LookAgain();
}

void ReminderAgent::ReadSettings() {
  settings_ = LoadReminderSettings();
  if (!settings_.enabled) Q_EMIT turnedOff();
}

void ReminderAgent::LookAgain() {
  // A changed file (notes or settings) arrives here; a wake does not read the settings.
  if (!wakeOnly_) {
    ReadSettings();
    if (!settings_.enabled) return;
  }
  const calendar::Date today = Today();
  if (scan_.Changed(today, settings_.allDayAt)) Rescan(today);
  if (!wakeOnly_ || today != watchedDay_) WatchFiles();
  watchedDay_ = today;
  Evaluate();
}

void ReminderAgent::Rescan(const calendar::Date& today) {
  scan_.Read(today, settings_.allDayAt);
  for (const std::string& path : scan_.unreadable()) {
    std::fprintf(stderr, "vespria: cannot read %s; its notes remind of nothing\n", path.c_str());
  }
}

void ReminderAgent::WatchFiles() {
  // Paths come and go (a month file is replaced by a rename, the data
  // directory may be made later): watch what is there now.
  QStringList paths = {dataDirectory_};
  const MonthsAhead months = MonthsToRead(Today());
  for (const calendar::YearMonth& month : {months.first, months.second}) {
    paths << QString::fromStdString(notes::MonthNotesFileName(dataDirectory_.toStdString(), month));
  }
  paths << QString::fromStdString(notes::EventsFileName(dataDirectory_.toStdString()));
  QSettings settings;
  paths << settings.fileName() << QFileInfo(settings.fileName()).absolutePath();
  const QStringList watched = watcher_->files() + watcher_->directories();
  for (const QString& path : watched) {
    if (!paths.contains(path)) watcher_->removePath(path);
  }
  bool watching = true;
  for (const QString& path : paths) {
    if (watched.contains(path) || !QFileInfo::exists(path)) continue;
    watching = watcher_->addPath(path) && watching;
  }
  if (!watcher_->directories().contains(dataDirectory_)) watching = false;
  // Without a watcher on the data directory, the stamps tell.
  if (watching) {
    fallback_.stop();
  } else if (!fallback_.isActive()) {
    fallback_.start();
  }
}

void ReminderAgent::Wake() {
  const int64_t now = LocalSecondsOf(Now());
  if (lastLook_) {
    const int64_t wall = now - *lastLook_;
    const int64_t steady = sinceLastLook_.elapsed() / 1000;
    if (wall - steady > kJumpSeconds) {
      std::fprintf(stderr, "vespria: the clock moved forward by %lld s\n",
                   static_cast<long long>(wall - steady));
    } else if (steady - wall > kJumpSeconds) {
      std::fprintf(stderr, "vespria: the clock was set back by %lld s\n",
                   static_cast<long long>(steady - wall));
    }
  }
  wakeOnly_ = true;
  LookAgain();
  wakeOnly_ = false;
}

void ReminderAgent::Evaluate() {
  const QDateTime moment = Now();
  const int64_t now = LocalSecondsOf(moment);
  // With no service to announce to, time does not move on for the rules:
  // what falls due meanwhile is announced once a service comes.
  if (!notifier_.Available()) {
    if (!toldNoService_) {
      std::fputs("vespria: no notification service on this desktop; reminders wait for one\n",
                 stderr);
      toldNoService_ = true;
    }
    ScheduleWake(std::nullopt, moment);
    return;
  }
  const auto evaluation = reminders::Evaluate(scan_.reminders(), delivered_, now, lastLook_,
                                              settings_.minutesBefore);
  Announce(evaluation);
  lastLook_ = now;
  sinceLastLook_.start();
  ScheduleWake(evaluation.nextDue, moment);
}

void ReminderAgent::Announce(const Evaluation& evaluation) {
  const calendar::Date today = Today();
  std::vector<std::string> passed;
  for (const Reminder& reminder : evaluation.passedOver) passed.push_back(KeyOf(reminder));
  if (!passed.empty()) Remember(passed, today);
  for (const Notice& notice : MissedNotices(evaluation.missed)) Deliver(notice);
  for (const Reminder& reminder : evaluation.onTime) Deliver(OnTimeNotice(reminder));
}

// Remembered before it is sent: a crash between the two loses one
// notification rather than repeating it at the next start.
void ReminderAgent::Deliver(const Notice& notice) {
  Remember(notice.keys, notice.day);
  notifier_.Send(notice);
}

void ReminderAgent::Remember(const std::vector<std::string>& keys, const calendar::Date& today) {
  delivered_.insert(keys.begin(), keys.end());
  ForgetEarlierDays(delivered_, std::min(today, Today()));
  QDir().mkpath(QFileInfo(statePath_).absolutePath());
  const storage::Status saved = SaveDeliveredState(statePath_.toStdString(), delivered_);
  if (!saved.ok() && !toldStateFailure_) {
    std::fprintf(stderr, "vespria: %s; a restart may announce today's reminders again\n",
                 storage::Describe(*saved.failure).c_str());
    toldStateFailure_ = true;
  }
  if (saved.ok()) toldStateFailure_ = false;
}

void ReminderAgent::ScheduleWake(std::optional<int64_t> nextDue, const QDateTime& now) {
  int64_t wakeAt = NextMidnight(LocalSecondsOf(now));
  if (nextDue) wakeAt = std::min(wakeAt, *nextDue);
  // At the start of the second the reminder falls due: the rules then see
  // it due, not a moment ahead.
  qint64 moment = MomentOfLocalSeconds(wakeAt, now);
  if (longestSleepMs_) moment = std::min(moment, now.toMSecsSinceEpoch() + *longestSleepMs_);
  alarm_.RingAt(moment);
}

}  // namespace reminders
