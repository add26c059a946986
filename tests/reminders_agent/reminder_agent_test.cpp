// The agent as a program on a private session bus (the test runs under
// dbus-run-session), with this process as the desktop's notification
// service and, where a test asks, as the calendar window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <csignal>

#include "notes/note_time.h"
#include "reminders/agent_files.h"
#include "reminders/rules/notices.h"
#include "resources/app_names.h"
#include "tests/reminders_agent/fake_desktop.h"

namespace {

calendar::Date Today() {
  const QDate today = QDate::currentDate();
  return {today.year(), today.month(), today.day()};
}

class ReminderAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(directory_.isValid());
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert("HOME", directory_.path());
    environment_.insert("XDG_CONFIG_HOME", directory_.filePath("config"));
    environment_.insert("XDG_STATE_HOME", directory_.filePath("state"));
    environment_.insert("QT_QPA_PLATFORM", "offscreen");
    environment_.insert("VESPRIA_WINDOW_PROGRAM", directory_.filePath("window-stub.sh"));
    WriteStub();
  }

  void TearDown() override {
    for (auto& process : processes_) {
      if (process->state() == QProcess::NotRunning) continue;
      process->terminate();
      if (!process->waitForFinished(3000)) process->kill();
      process->waitForFinished(3000);
    }
    // An agent the window started runs detached: its lock file names it.
    QFile lock(directory_.filePath("VESPRDAT/.vespria-reminders.lock"));
    if (lock.open(QIODevice::ReadOnly)) {
      const qint64 pid = lock.readLine().trimmed().toLongLong();
      QFile command(QString("/proc/%1/cmdline").arg(pid));
      if (pid > 0 && command.open(QIODevice::ReadOnly) &&
          command.readAll().contains("vespria-reminders")) {
        ::kill(static_cast<pid_t>(pid), SIGTERM);
      }
    }
    notifications_.Unregister();
    window_.Unregister();
  }

  QProcess& Start(const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProgram(VESPRIA_BINARY);
    process->setArguments(arguments);
    process->setWorkingDirectory(directory_.path());
    process->setProcessEnvironment(environment_);
    process->start();
    EXPECT_TRUE(process->waitForStarted(5000));
    processes_.push_back(std::move(process));
    return *processes_.back();
  }
  QProcess& StartAgent() { return Start({"--reminders"}); }

  // A note of today at the current minute, as the window would write it.
  QString NoteNow(const QString& note) {
    const QTime now = QTime::currentTime();
    return QString::fromStdString(notes::TimeText(now.hour(), now.minute())) + " " + note;
  }
  QString NoteAt(int hour, int minute, const QString& note) {
    return QString::fromStdString(notes::TimeText(hour, minute)) + " " + note;
  }

  // Writes this month's file with today's notes, as a save does (rename).
  void WriteToday(const QStringList& texts) {
    const QDate today = QDate::currentDate();
    QDir().mkpath(directory_.filePath("VESPRDAT"));
    QSaveFile file(directory_.filePath(
        QString("VESPRDAT/MN%1%2.MDB").arg(today.year()).arg(today.month())));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QString& text : texts) {
      file.write(QString("%1%2\n").arg(today.day(), 2, 10, QChar('0')).arg(text).toLatin1());
    }
    ASSERT_TRUE(file.commit());
  }

  bool WaitForCalls(std::size_t count, int ms = 5000) {
    return QTest::qWaitFor([&] { return notifications_.calls.size() >= count; }, ms);
  }

  void WriteStub() {
    QFile stub(directory_.filePath("window-stub.sh"));
    ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
    stub.write("#!/bin/sh\necho \"$PWD $*\" >> \"$HOME/window-started\"\n");
    stub.close();
    stub.setPermissions(stub.permissions() | QFileDevice::ExeOwner);
  }

  QTemporaryDir directory_;
  QProcessEnvironment environment_;
  std::vector<std::unique_ptr<QProcess>> processes_;
  FakeNotifications notifications_;
  FakeWindow window_;
};

TEST_F(ReminderAgentTest, ANoteDueNowIsAnnouncedOnceWithItsDateAndOpen) {
  ASSERT_TRUE(notifications_.Register());
  const QString note = NoteNow("Dentist");
  WriteToday({note});
  StartAgent();
  ASSERT_TRUE(WaitForCalls(1));
  const FakeNotifications::Call& call = notifications_.calls[0];
  EXPECT_EQ(call.app, id::app::kApplication);
  EXPECT_EQ(call.icon, id::app::kAppId);
  EXPECT_EQ(call.summary, note);
  EXPECT_EQ(call.body, QString::fromStdString(reminders::BodyDate(Today())));
  EXPECT_EQ(call.actions, (QStringList{"default", "Open"}));
  QTest::qWait(2000);
  EXPECT_EQ(notifications_.calls.size(), 1u);
}

TEST_F(ReminderAgentTest, ADayOfARepeatingNoteIsAnnouncedOnceBesideTheMonthsNote) {
  ASSERT_TRUE(notifications_.Register());
  const QDate today = QDate::currentDate();
  const QTime now = QTime::currentTime();
  const QString note = NoteAt(now.hour(), now.minute(), "Dentist");
  WriteToday({note});
  // Every day at this minute, from a week ago.
  QSaveFile events(directory_.filePath("VESPRDAT/EVENTS.ICS"));
  ASSERT_TRUE(events.open(QIODevice::WriteOnly));
  events.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
               "BEGIN:VEVENT\r\nUID:standup@test\r\nDTSTAMP:20240101T000000Z\r\n"
               "DTSTART:" + today.addDays(-7).toString("yyyyMMdd").toLatin1() + "T" +
               now.toString("HHmm").toLatin1() + "00\r\nRRULE:FREQ=DAILY\r\n"
               "SUMMARY:Standup\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  ASSERT_TRUE(events.commit());
  const QString repeat =
      QString::fromStdString(notes::TimeText(now.hour(), now.minute())) + " Standup";
  StartAgent();
  ASSERT_TRUE(WaitForCalls(2));
  QTest::qWait(1500);
  ASSERT_EQ(notifications_.calls.size(), 2u);
  // In time order, the month's note first at a time both have (on a loaded
  // machine they may come as missed).
  EXPECT_TRUE(notifications_.calls[0].summary.endsWith(note));
  EXPECT_TRUE(notifications_.calls[1].summary.endsWith(repeat));
  EXPECT_EQ(notifications_.calls[1].body, QString::fromStdString(reminders::BodyDate(Today())));
}

TEST_F(ReminderAgentTest, ARestartOfTheAgentDoesNotAnnounceAgain) {
  ASSERT_TRUE(notifications_.Register());
  WriteToday({NoteNow("Dentist")});
  QProcess& first = StartAgent();
  ASSERT_TRUE(WaitForCalls(1));
  first.kill();
  first.waitForFinished(3000);
  StartAgent();
  QTest::qWait(2500);
  EXPECT_EQ(notifications_.calls.size(), 1u);
}

// The agent looks at the files once a second; on a loaded machine neither
// its start nor that second can be timed, so the test waits for its lock
// (it runs) and then gives it a few of its seconds.
TEST_F(ReminderAgentTest, ANoteWrittenWhileItRunsIsSeen) {
  ASSERT_TRUE(notifications_.Register());
  StartAgent();
  const QString lock = directory_.filePath(QString("VESPRDAT/") + reminders::kAgentLockName);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(lock); }, 15000));
  QTest::qWait(1000);  // past its first look at the files
  WriteToday({NoteNow("Call Bob")});
  ASSERT_TRUE(WaitForCalls(1));
  EXPECT_EQ(notifications_.calls[0].summary, NoteNow("Call Bob"));
}

TEST_F(ReminderAgentTest, ASecondAgentSaysSoAndExitsZero) {
  ASSERT_TRUE(notifications_.Register());
  StartAgent();
  QTest::qWait(800);
  QProcess& second = StartAgent();
  ASSERT_TRUE(second.waitForFinished(5000));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(second.readAllStandardError().contains("runs already"));
}

TEST_F(ReminderAgentTest, MoreThanThreeMissedComeAsOneNotification) {
  const QTime now = QTime::currentTime();
  if (now < QTime(0, 30)) GTEST_SKIP() << "needs four earlier slots today";
  ASSERT_TRUE(notifications_.Register());
  const QTime early = now.addSecs(-25 * 60);
  QStringList texts;
  for (int i = 0; i < 4; ++i) {
    const QTime at = early.addSecs(i * 5 * 60);
    texts << NoteAt(at.hour(), at.minute() / 5 * 5, QString("Missed %1").arg(i + 1));
  }
  WriteToday(texts);
  StartAgent();
  ASSERT_TRUE(WaitForCalls(1));
  QTest::qWait(1500);
  ASSERT_EQ(notifications_.calls.size(), 1u);
  EXPECT_EQ(notifications_.calls[0].summary, "4 missed reminders");
  EXPECT_TRUE(notifications_.calls[0].body.contains("missed, " + texts[0]));
  EXPECT_TRUE(notifications_.calls[0].body.contains("missed, " + texts[3]));
}

TEST_F(ReminderAgentTest, OpenAsksTheRunningWindowToShowTheDay) {
  ASSERT_TRUE(notifications_.Register());
  ASSERT_TRUE(window_.Register());
  WriteToday({NoteNow("Dentist")});
  StartAgent();
  ASSERT_TRUE(WaitForCalls(1));
  notifications_.Click(notifications_.calls[0].id);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window_.shown.isEmpty(); }, 5000));
  EXPECT_EQ(window_.shown[0], QString::fromStdString(calendar::IsoText(Today())) + "|" +
                                  QDir(directory_.path()).absoluteFilePath("VESPRDAT"));
}

TEST_F(ReminderAgentTest, OpenStartsTheWindowOnTheDayWhenNoneRuns) {
  ASSERT_TRUE(notifications_.Register());
  WriteToday({NoteNow("Dentist")});
  StartAgent();
  ASSERT_TRUE(WaitForCalls(1));
  notifications_.Click(notifications_.calls[0].id);
  QFile started(directory_.filePath("window-started"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return started.exists(); }, 5000));
  QTest::qWait(200);
  ASSERT_TRUE(started.open(QIODevice::ReadOnly));
  EXPECT_EQ(started.readAll().trimmed(),
            (directory_.path() + " --day " + QString::fromStdString(calendar::IsoText(Today())))
                .toUtf8());
}

TEST_F(ReminderAgentTest, AnotherProgramsNotificationClickedOpensNothing) {
  ASSERT_TRUE(notifications_.Register());
  ASSERT_TRUE(window_.Register());
  WriteToday({NoteNow("Dentist")});
  StartAgent();
  ASSERT_TRUE(WaitForCalls(1));
  notifications_.Click(notifications_.calls[0].id + 100);
  QTest::qWait(1000);
  EXPECT_TRUE(window_.shown.isEmpty());
}

TEST_F(ReminderAgentTest, WithoutAServiceItWaitsAndAnnouncesWhenOneComes) {
  const QString note = NoteNow("Dentist");
  WriteToday({note});
  QProcess& agent = StartAgent();
  // The service comes only once the agent has looked and found none: a
  // loaded machine may take longer than any fixed wait to start the agent.
  QByteArray said;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        said += agent.readAllStandardError();
        return said.contains("no notification service");
      },
      15000))
      << said.constData();
  EXPECT_EQ(agent.state(), QProcess::Running);
  ASSERT_TRUE(notifications_.Register());
  ASSERT_TRUE(WaitForCalls(1));
  EXPECT_TRUE(notifications_.calls[0].summary.endsWith(note));
  said += agent.readAllStandardError();
  EXPECT_EQ(said.count("no notification service"), 1) << said.constData();
}

TEST_F(ReminderAgentTest, TheWindowAndTheAgentTogetherAnnounceOnce) {
  ASSERT_TRUE(notifications_.Register());
  WriteToday({NoteNow("Dentist")});
  // The window starts an agent of its own; one more is started beside it.
  Start({});
  StartAgent();
  ASSERT_TRUE(WaitForCalls(1));
  QTest::qWait(3000);
  EXPECT_EQ(notifications_.calls.size(), 1u);
}

TEST_F(ReminderAgentTest, VespriaHandsOverToTheAgentProgramKeepingItsProcess) {
  ASSERT_TRUE(notifications_.Register());
  WriteToday({NoteNow("Dentist")});
  QProcess& agent = StartAgent();
  ASSERT_TRUE(WaitForCalls(1));
  QFile command(QString("/proc/%1/exe").arg(agent.processId()));
  EXPECT_EQ(QFileInfo(command.symLinkTarget()).fileName(), "vespria-reminders");
  QFile maps(QString("/proc/%1/maps").arg(agent.processId()));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  const QByteArray mapped = maps.readAll();
  EXPECT_TRUE(mapped.contains("libQt6DBus")) << "the agent itself runs";
  EXPECT_FALSE(mapped.contains("libQt6Widgets")) << "the agent loads no window libraries";
  EXPECT_FALSE(mapped.contains("libQt6Gui"));
}

TEST_F(ReminderAgentTest, WithoutTheAgentProgramVespriaSaysSoAndExitsOne) {
  // A copy of vespria alone in its directory, with nothing on PATH either.
  QDir().mkpath(directory_.filePath("alone"));
  const QString alone = directory_.filePath("alone/vespria");
  ASSERT_TRUE(QFile::copy(VESPRIA_BINARY, alone));
  environment_.insert("PATH", directory_.filePath("alone"));
  QProcess process;
  process.setProgram(alone);
  process.setArguments({"--reminders"});
  process.setWorkingDirectory(directory_.path());
  process.setProcessEnvironment(environment_);
  process.start();
  ASSERT_TRUE(process.waitForFinished(10000));
  EXPECT_EQ(process.exitCode(), 1);
  const QByteArray said = process.readAllStandardError();
  EXPECT_TRUE(said.contains("the reminder agent vespria-reminders is missing")) << said.constData();
  EXPECT_FALSE(QFile::exists(directory_.filePath("VESPRDAT/.vespria-reminders.lock")));
}

TEST_F(ReminderAgentTest, TheEndOfTheSessionBusStopsTheAgent) {
  // A bus of the agent's own, ended while the agent sleeps.
  QProcess daemon;
  daemon.start("dbus-daemon", {"--config-file=" VESPRIA_SESSION_CONF, "--nofork",
                               "--print-address"});
  ASSERT_TRUE(daemon.waitForReadyRead(5000));
  const QString address = QString::fromUtf8(daemon.readLine().trimmed());
  environment_.insert("DBUS_SESSION_BUS_ADDRESS", address);
  QProcess& agent = StartAgent();
  QTest::qWait(1000);
  ASSERT_EQ(agent.state(), QProcess::Running);
  daemon.terminate();
  ASSERT_TRUE(daemon.waitForFinished(5000));
  ASSERT_TRUE(agent.waitForFinished(5000));
  EXPECT_EQ(agent.exitCode(), 0);
  EXPECT_TRUE(agent.readAllStandardError().contains("the session bus is gone"));
}

TEST_F(ReminderAgentTest, TurnedOffRemindersStopTheAgent) {
  const QString folder = QString("config/") + id::app::kOrganisation;
  QDir().mkpath(directory_.filePath(folder));
  QFile settings(directory_.filePath(folder + "/" + id::app::kApplication + ".conf"));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write("[Reminders]\nEnabled=false\n");
  settings.close();
  QProcess& agent = StartAgent();
  ASSERT_TRUE(agent.waitForFinished(5000));
  EXPECT_EQ(agent.exitCode(), 0);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  // The agents run in this process read settings as the program does, from
  // a home of this run's own.
  QCoreApplication::setOrganizationName(id::app::kOrganisation);
  QCoreApplication::setApplicationName(id::app::kApplication);
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
  qputenv("XDG_STATE_HOME", home.filePath("state").toUtf8());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
