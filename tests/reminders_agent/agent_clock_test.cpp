// The agent's sleep on the wall clock, in this process: a clock of the
// test's own and an alarm the test rings, so a clock set forward or back is
// played out without touching the machine's clock. The notifications go to
// the fake notification service of this process on the private bus.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <time.h>

#include "reminders/desktop_notifier.h"
#include "reminders/local_moment.h"
#include "reminders/reminder_agent.h"
#include "reminders/reminder_settings.h"
#include "reminders/wall_clock_alarm.h"
#include "tests/reminders_agent/fake_desktop.h"

namespace {

using reminders::Alarm;

// Remembers the moment it is set for; rings only when the test says so.
class TestAlarm : public Alarm {
 public:
  void RingAt(qint64 msSinceEpoch) override { moment = msSinceEpoch; }
  qint64 moment = -1;
};

QDateTime Local(int year, int month, int day, int hour, int minute, int second = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

class AgentClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(directory_.isValid());
    ASSERT_TRUE(notifications_.Register());
    QDir().mkpath(directory_.filePath("VESPRDAT"));
    // 6 May 2024: the Dentist at 9:30, a call at 10:30.
    QSaveFile file(directory_.filePath("VESPRDAT/MN20245.MDB"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("069:30 AM Dentist\n0610:30 AM Missed call\n");
    ASSERT_TRUE(file.commit());
  }
  void TearDown() override {
    agent_.reset();
    notifier_.reset();
    notifications_.Unregister();
  }

  void StartAgentAt(const QDateTime& now) {
    clock_ = now;
    notifier_ = std::make_unique<reminders::DesktopNotifier>(QDBusConnection::sessionBus());
    agent_ = std::make_unique<reminders::ReminderAgent>(
        directory_.filePath("VESPRDAT"), directory_.filePath("state/delivered.txt"), *notifier_,
        alarm_);
    agent_->SetClock([this] { return clock_; });
    agent_->Start();
  }

  // Writes the events file as the window saves it (a rename).
  void WriteEvents(const QByteArray& events) {
    QSaveFile file(directory_.filePath("VESPRDAT/EVENTS.ICS"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" + events +
               "END:VCALENDAR\r\n");
    ASSERT_TRUE(file.commit());
  }

  QStringList Summaries() const {
    QStringList summaries;
    for (const auto& call : notifications_.calls) summaries << call.summary;
    return summaries;
  }
  // Lets the notifications that were sent arrive.
  void Settle() { QTest::qWait(300); }

  QTemporaryDir directory_;
  FakeNotifications notifications_;
  TestAlarm alarm_;
  QDateTime clock_;
  std::unique_ptr<reminders::DesktopNotifier> notifier_;
  std::unique_ptr<reminders::ReminderAgent> agent_;
};

TEST_F(AgentClockTest, SleepsUntilTheNextReminderAndAnnouncesItWhenTheAlarmRings) {
  StartAgentAt(Local(2024, 5, 6, 9, 29, 50));
  Settle();
  EXPECT_TRUE(Summaries().isEmpty());
  EXPECT_EQ(alarm_.moment, Local(2024, 5, 6, 9, 30).toMSecsSinceEpoch());

  clock_ = Local(2024, 5, 6, 9, 30);
  Q_EMIT alarm_.rang();
  Settle();
  EXPECT_EQ(Summaries(), QStringList{"9:30 AM Dentist"});
  EXPECT_EQ(alarm_.moment, Local(2024, 5, 6, 10, 30).toMSecsSinceEpoch());
}

TEST_F(AgentClockTest, AClockSetForwardAnnouncesWhatItSkippedAsMissed) {
  StartAgentAt(Local(2024, 5, 6, 9, 29, 50));
  Settle();
  clock_ = Local(2024, 5, 6, 10, 45);
  Q_EMIT alarm_.clockSet();
  Settle();
  EXPECT_EQ(Summaries(),
            (QStringList{"missed, 9:30 AM Dentist", "missed, 10:30 AM Missed call"}));
  // Nothing more today: the next wake is at midnight, for the new day.
  EXPECT_EQ(alarm_.moment, Local(2024, 5, 7, 0, 0).toMSecsSinceEpoch());
}

TEST_F(AgentClockTest, AClockSetBackRepeatsNothingAndMovesTheNextWake) {
  StartAgentAt(Local(2024, 5, 6, 9, 30, 5));
  Settle();
  ASSERT_EQ(Summaries(), QStringList{"9:30 AM Dentist"});
  clock_ = Local(2024, 5, 6, 9, 0);
  Q_EMIT alarm_.clockSet();
  Settle();
  EXPECT_EQ(Summaries(), QStringList{"9:30 AM Dentist"});
  EXPECT_EQ(alarm_.moment, Local(2024, 5, 6, 10, 30).toMSecsSinceEpoch());
}

TEST_F(AgentClockTest, WithNothingDueItWakesAtMidnightForTheNewDay) {
  StartAgentAt(Local(2024, 5, 6, 11, 0));
  Settle();
  EXPECT_EQ(alarm_.moment, Local(2024, 5, 7, 0, 0).toMSecsSinceEpoch());
}

TEST_F(AgentClockTest, ALongestSleepCapsTheWait) {
  StartAgentAt(Local(2024, 5, 6, 9, 0));
  Settle();
  agent_->SetLongestSleep(1000);
  Q_EMIT alarm_.rang();
  Settle();
  EXPECT_EQ(alarm_.moment, Local(2024, 5, 6, 9, 0).toMSecsSinceEpoch() + 1000);
}

// Every day at 9:45 and a holiday on 6 May, beside the month's notes.
const QByteArray kCoffeeAndHoliday =
    "BEGIN:VEVENT\r\nUID:coffee\r\nDTSTAMP:20240101T000000Z\r\n"
    "DTSTART:20240501T094500\r\nRRULE:FREQ=DAILY\r\nSUMMARY:Coffee\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:holiday\r\nDTSTAMP:20240101T000000Z\r\n"
    "DTSTART;VALUE=DATE:20240506\r\nSUMMARY:Holiday\r\nEND:VEVENT\r\n";

TEST_F(AgentClockTest, EachDayOfARepeatComesOnceAtItsTimeAndARestartRepeatsNone) {
  WriteEvents(kCoffeeAndHoliday);
  StartAgentAt(Local(2024, 5, 6, 8, 59, 50));
  Settle();
  EXPECT_TRUE(Summaries().isEmpty());
  // The all-day note at 9:00 AM, as it is set unless changed.
  for (const QDateTime& at : {Local(2024, 5, 6, 9, 0), Local(2024, 5, 6, 9, 30),
                              Local(2024, 5, 6, 9, 45)}) {
    ASSERT_EQ(alarm_.moment, at.toMSecsSinceEpoch());
    clock_ = at;
    Q_EMIT alarm_.rang();
    Settle();
  }
  EXPECT_EQ(Summaries(),
            (QStringList{"All day: Holiday", "9:30 AM Dentist", "9:45 AM Coffee"}));

  // The agent stops and starts again: nothing of today comes twice.
  agent_.reset();
  StartAgentAt(Local(2024, 5, 6, 9, 50));
  Settle();
  EXPECT_EQ(Summaries().size(), 3);
  EXPECT_EQ(alarm_.moment, Local(2024, 5, 6, 10, 30).toMSecsSinceEpoch());

  // The next day's coffee is a reminder of its own.
  clock_ = Local(2024, 5, 7, 9, 45);
  Q_EMIT alarm_.rang();
  Settle();
  // (Yesterday's call at 10:30 AM is gone with its day.)
  EXPECT_EQ(Summaries().mid(3), QStringList{"9:45 AM Coffee"});
}

TEST_F(AgentClockTest, AllDayNotesRemindAtTheTimeSetOrNever) {
  struct Case {
    const char* what;
    reminders::AllDayAt allDayAt;
    QStringList summaries;
  };
  const Case cases[] = {
      {"at 7:30 AM", 7 * 60 + 30, {"All day: Holiday", "9:45 AM Coffee"}},
      {"never", std::nullopt, {"9:45 AM Coffee"}},
  };
  WriteEvents(kCoffeeAndHoliday);
  QFile::remove(directory_.filePath("VESPRDAT/MN20245.MDB"));
  for (const Case& c : cases) {
    reminders::ReminderSettings settings;
    settings.allDayAt = c.allDayAt;
    ASSERT_TRUE(reminders::SaveReminderSettings(settings));
    notifications_.calls.clear();
    QFile::remove(directory_.filePath("state/delivered.txt"));
    StartAgentAt(Local(2024, 5, 6, 7, 0));
    Settle();
    // Wakes until the day's last reminder.
    for (int wake = 0; wake < 4 && alarm_.moment < Local(2024, 5, 7, 0, 0).toMSecsSinceEpoch();
         ++wake) {
      clock_ = QDateTime::fromMSecsSinceEpoch(alarm_.moment);
      Q_EMIT alarm_.rang();
      Settle();
    }
    EXPECT_EQ(Summaries(), c.summaries) << c.what;
    agent_.reset();
  }
  ASSERT_TRUE(reminders::SaveReminderSettings(reminders::ReminderSettings{}));
}

// Moments of the local clock in a zone with summer time, chosen through TZ.
class LocalMomentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = qgetenv("TZ");
    hadZone_ = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Berlin");
    ::tzset();
  }
  void TearDown() override {
    if (hadZone_) {
      qputenv("TZ", previous_);
    } else {
      qunsetenv("TZ");
    }
    ::tzset();
  }
  QByteArray previous_;
  bool hadZone_ = false;
};

qint64 Utc(int year, int month, int day, int hour, int minute) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC).toMSecsSinceEpoch();
}

TEST_F(LocalMomentTest, ANoteAfterASummerTimeChangeComesAtItsTimeOnTheClock) {
  struct Case {
    const char* what;
    QDateTime now;
    calendar::Date day;
    int hour, minute;
    qint64 expected;
  };
  const Case cases[] = {
      {"an ordinary day", Local(2024, 5, 6, 8, 0), {2024, 5, 6}, 9, 30, Utc(2024, 5, 6, 7, 30)},
      {"clocks go forward at 2:00", Local(2024, 3, 31, 1, 0), {2024, 3, 31}, 9, 30,
       Utc(2024, 3, 31, 7, 30)},
      {"clocks go back at 3:00", Local(2024, 10, 27, 1, 0), {2024, 10, 27}, 9, 30,
       Utc(2024, 10, 27, 8, 30)},
      // 2:30 does not exist that night: counted from now, an hour and a half on.
      {"a time the change skips", Local(2024, 3, 31, 1, 0), {2024, 3, 31}, 2, 30,
       Utc(2024, 3, 31, 1, 30)},
      // Our calendar has 29 February 2100; the clock's does not.
      {"a day only our calendar has", Local(2100, 2, 28, 23, 0), {2100, 2, 29}, 0, 30,
       Local(2100, 2, 28, 23, 0).toMSecsSinceEpoch() + 90 * 60 * 1000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reminders::MomentOfLocalSeconds(reminders::LocalSeconds(c.day, c.hour, c.minute),
                                              c.now),
              c.expected)
        << c.what;
  }
}

// The real alarm on the machine's clock (which a test must never set).
TEST(WallClockAlarmTest, RingsAtAMomentOfTheWallClockAndOnlyThen) {
  reminders::WallClockAlarm alarm;
  ASSERT_TRUE(alarm.HearsClockSet()) << "no timerfd on this machine";
  QSignalSpy rang(&alarm, &Alarm::rang);
  QSignalSpy clockSet(&alarm, &Alarm::clockSet);
  // Some machines have their clock stepped by a few milliseconds now and then;
  // a second alarm, set far off, witnesses such steps so they are not taken for
  // a ring misread as a clock change.
  reminders::WallClockAlarm witness;
  QSignalSpy stepped(&witness, &Alarm::clockSet);
  witness.RingAt(QDateTime::currentMSecsSinceEpoch() + 3'600'000);
  alarm.RingAt(QDateTime::currentMSecsSinceEpoch() + 60'000);
  alarm.RingAt(QDateTime::currentMSecsSinceEpoch() + 400);  // replaces the minute
  QTest::qWait(200);
  EXPECT_EQ(rang.count(), 0);
  ASSERT_TRUE(rang.wait(5000));
  EXPECT_EQ(rang.count(), 1);
  QTest::qWait(300);
  EXPECT_EQ(rang.count(), 1) << "rings once";
  if (stepped.count() == 0) {
    EXPECT_EQ(clockSet.count(), 0);
  }
}

TEST(WallClockAlarmTest, AMomentAlreadyPastRingsAtOnce) {
  reminders::WallClockAlarm alarm;
  QSignalSpy rang(&alarm, &Alarm::rang);
  alarm.RingAt(QDateTime::currentMSecsSinceEpoch() - 3'600'000);
  ASSERT_TRUE(rang.wait(2000));
}

}  // namespace
