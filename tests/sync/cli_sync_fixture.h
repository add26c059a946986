// The fixture of the `vespria --sync` tests: the real program with its own
// HOME, settings and data directory, a real CalDAV server, python3-caldav
// as the other device.
#pragma once
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

#include "sync/account.h"
#include "sync/await.h"
#include "sync/caldav_client.h"
#include "sync/dav_xml.h"
#include "sync/secrets/secret_store.h"
#include "tests/sync/caldav_server.h"
#include "tests/sync/data_files_fixture.h"

namespace calsync_test {

using calendar::Date;

inline constexpr Date kDay{2026, 12, 17};
// Xandikos takes no password at all: any will do there.
inline const QString kOtherPassword = "not-checked";

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

using calsync::Await;

inline const std::string kRepeat =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vespria//Vespria//EN\r\nBEGIN:VEVENT\r\n"
    "UID:choir@vespria\r\nDTSTAMP:20261201T000000Z\r\nDTSTART:20261201T180000\r\nDURATION:PT1H\r\n"
    "RRULE:FREQ=WEEKLY\r\nSUMMARY:Choir\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

class CommandLineSync : public DataFilesTest, public ::testing::WithParamInterface<ServerKind> {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    server_ = std::make_unique<CalDavServer>(GetParam(),
                                             QString::fromStdString((root_ / "server").string()));
    const QString started = server_->start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    user_ = server_->checksPasswords() ? server_->user() : QStringLiteral("ann");
    password_ = server_->checksPasswords() ? server_->password() : kOtherPassword;
    std::filesystem::create_directories(root_ / "config");
    // The user's notes, a repeat and a diary day.
    WriteNote(kDay, "9:30 AM", "Dentist");
    WriteNote(kDay, "11:00 AM", "Gym");
    WriteEvents(kRepeat);
    WriteDay(kDay, "Snow all day.");
  }

  void TearDown() override {
    (void)calsync::SecretStore::Remove(
        calsync::SecretAccountName(user_, server_->base().toString()));
    DataFilesTest::TearDown();
  }

  // The program in the test's directory, with its own settings; input goes
  // to its standard input.
  Ran Vespria(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess vespria;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", QString::fromStdString(root_.string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString((root_ / "config").string()));
    environment.remove("http_proxy");
    environment.remove("https_proxy");
    vespria.setProcessEnvironment(environment);
    vespria.setWorkingDirectory(QString::fromStdString(root_.string()));
    vespria.start(VESPRIA_PROGRAM, arguments);
    vespria.write(input);
    vespria.closeWriteChannel();
    Ran run;
    if (!vespria.waitForFinished(120000)) {
      vespria.kill();
      vespria.waitForFinished();
      ADD_FAILURE() << "vespria did not finish";
      return run;
    }
    run.status = vespria.exitStatus() == QProcess::NormalExit ? vespria.exitCode() : -1;
    run.out = vespria.readAllStandardOutput().toStdString();
    run.err = vespria.readAllStandardError().toStdString();
    // The password is never shown.
    EXPECT_EQ(run.out.find(password_.toStdString()), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find(password_.toStdString()), std::string::npos) << run.err;
    return run;
  }

  Ran SetUpAccount(const QStringList& more = {}) {
    return Vespria(QStringList{"--sync", "--server", server_->base().toString(), "--user", user_,
                               "--password-stdin"} +
                       more,
                   password_.toUtf8() + "\n");
  }

  QString Calendar() const {
    return server_->kind() == ServerKind::Radicale
               ? server_->base().toString() + "ann/vespria/"
               : server_->base().toString() + "user/calendars/calendar/";
  }

  // The other device: python3-caldav.
  QString Other(const QStringList& arguments) {
    QProcess python;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", QString::fromStdString(root_.string()));
    environment.insert("CALDAV_USER", server_->user());
    environment.insert("CALDAV_PASSWORD", server_->password());
    environment.remove("http_proxy");
    environment.remove("https_proxy");
    python.setProcessEnvironment(environment);
    python.start("/usr/bin/python3", QStringList{VESPRIA_OTHER_DEVICE, Calendar()} + arguments);
    const bool finished = python.waitForFinished(120000);
    EXPECT_TRUE(finished && python.exitCode() == 0)
        << arguments.join(' ').toStdString() << ": " << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput());
  }

  // Every resource of the calendar with its ETag: what a write would change.
  std::map<QString, QString> Etags() {
    calsync::Account account;
    account.server = server_->base();
    account.user = server_->user();
    account.password = server_->password();
    account.calendar = QUrl(Calendar());
    calsync::CalDavClient client(account);
    const calsync::Listing listing =
        Await<calsync::Listing>([&](auto done) { client.listEtags(account.calendar, done); });
    std::map<QString, QString> etags;
    if (listing.error.kind == calsync::ErrorKind::CalendarGone) return etags;  // none made
    EXPECT_TRUE(listing.error.ok()) << listing.error.text.toStdString();
    for (const calsync::ListedResource& resource : listing.resources) {
      etags[resource.path] = resource.etag.value_or(QString());
    }
    return etags;
  }

  std::string Settings() {
    return ReadFile((root_ / "config" / "Vespria" / "Vespria.conf").string());
  }

  std::unique_ptr<CalDavServer> server_;
  QString user_;
  QString password_;
};

}  // namespace calsync_test
