// The fixture of the window's sync tests: a real Radicale on 127.0.0.1, the
// password in a real GNOME Keyring on a private session bus, the Sync
// dialog answered from a timer.
#pragma once
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <optional>

#include "notes/notes_store.h"
#include "notes/schedule.h"
#include "notes/store_note.h"
#include "resources/ids.h"
#include "shell/sync_dialog.h"
#include "shell/sync_telling.h"
#include "sync/account.h"
#include "sync/account_settings.h"
#include "sync/await.h"
#include "sync/caldav_client.h"
#include "sync/secrets/secret_store.h"
#include "tests/shell/cal_window_fixture.h"
#include "tests/sync/caldav_server.h"

namespace sync_window_test {

using calsync::AccountSettings;
using calsync::CalDavClient;
using calsync_test::CalDavServer;
using calsync_test::ServerKind;

using calsync::Await;

template <typename T>
inline T* Child(QWidget* dialog, const char* name) {
  T* child = dialog->findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

inline void Type(QWidget* dialog, const char* field, const QString& text) {
  QLineEdit* edit = Child<QLineEdit>(dialog, field);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

inline void Press(QWidget* dialog, const char* button) {
  QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
}

inline void Press(QWidget* dialog, QDialogButtonBox::StandardButton which) {
  QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
}

// Waits in the event loop until the condition holds; false on timeout.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 60000) {
  return QTest::qWaitFor(condition, timeoutMs);
}

inline QString StatusOf(QWidget* dialog) {
  return Child<QLabel>(dialog, TSyncDialog::kStatusLine)->text();
}

inline constexpr const char* kNoteUid = "20261217T093000-note@vespria";

class SyncWindowTest : public CalWindowTest {
 protected:
  void SetUp() override {
    CalWindowTest::SetUp();
    server_ = std::make_unique<CalDavServer>(
        ServerKind::Radicale, QString::fromStdString((tempDir_ / "radicale").string()));
    const QString started = server_->start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  }
  void TearDown() override {
    watcher_.reset();
    app_.reset();
    (void)calsync::SecretStore::Remove(
        calsync::SecretAccountName(server_->user(), server_->base().toString()));
    server_.reset();
    CalWindowTest::TearDown();
  }

  calsync::Account ServerAccount() const {
    calsync::Account account;
    account.server = server_->base();
    account.user = server_->user();
    account.password = server_->password();
    account.calendar = calendar_;
    return account;
  }

  // A calendar of this name at home/<path>/, as another client makes one.
  QUrl MakeCalendar(const QString& name, const QString& path = "vespria") {
    const QUrl url = server_->home().resolved(QUrl(path + "/"));
    const QByteArray body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<c:mkcalendar xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:set><d:prop>"
        "<d:displayname>" +
        name.toUtf8() +
        "</d:displayname>"
        "<c:supported-calendar-component-set><c:comp name=\"VEVENT\"/><c:comp name=\"VJOURNAL\"/>"
        "</c:supported-calendar-component-set></d:prop></d:set></c:mkcalendar>";
    CalDavClient client(ServerAccount());
    const calsync::DavAnswer answer = Await<calsync::DavAnswer>([&](auto done) {
      client.transport().send(
          calsync::DavRequest{"MKCALENDAR", url, body, "application/xml", {}, {}}, done);
    });
    EXPECT_EQ(answer.status, 201) << answer.error.text.toStdString();
    return url;
  }

  // Answers the Sync dialog once it is up and active (it reads the keyring
  // first, in an event loop of its own); it is closed whatever the answer
  // did, so a failed check never leaves a test waiting on it.
  void OnDialog(std::function<void(QWidget*)> answer) {
    watcher_ = std::make_unique<QTimer>();
    QTimer* watcher = watcher_.get();
    QObject::connect(watcher, &QTimer::timeout, watcher, [watcher, answer] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (qobject_cast<TSyncDialog*>(dialog) == nullptr || !dialog->isActiveWindow()) return;
      watcher->stop();
      answer(dialog);
      if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
    });
    watcher->start(10);
  }

  // The account as File, Sync... keeps it: the settings and the keyring.
  void SetAccount(const QString& password, int interval = 0) {
    calendar_ = MakeCalendar("Vespria");
    AccountSettings account;
    account.server = server_->base();
    account.user = server_->user();
    account.calendar = calendar_;
    account.intervalMinutes = interval;
    ASSERT_TRUE(calsync::SaveAccountSettings(account));
    ASSERT_TRUE(calsync::SecretStore::Write(calsync::SecretNameOf(account), password).ok);
  }

  // The server's text of the note's resource, "" when it has none.
  std::string ServerNote() {
    CalDavClient client(ServerAccount());
    const calsync::Fetched fetched = Await<calsync::Fetched>([&](auto done) {
      client.get(calsync::UrlOfPath(calendar_, calendar_.path() + kNoteUid + ".ics"), done);
    });
    if (!fetched.error.ok() || fetched.resources.empty() || !fetched.resources.front().text)
      return {};
    return fetched.resources.front().text->toStdString();
  }

  // What another device does: the note's summary changed on the server.
  void ChangeServerNote(const std::string& summary) {
    const std::string text = ServerNote();
    const std::size_t at = text.find("SUMMARY:");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string changed =
        text.substr(0, at) + "SUMMARY:" + summary + text.substr(text.find('\n', at));
    CalDavClient client(ServerAccount());
    const calsync::Written written = Await<calsync::Written>([&](auto done) {
      client.putUnconditionally(calsync::UrlOfPath(calendar_, calendar_.path() + kNoteUid + ".ics"),
                                QByteArray::fromStdString(changed), done);
    });
    ASSERT_TRUE(written.error.ok()) << written.error.text.toStdString();
  }

  // A note typed in the window, not saved yet.
  void TypeNote(const std::string& time, const std::string& note) {
    notes::EntryBuffers entry;
    notes::SetEntryTime(entry, time);
    notes::SetEntryNote(entry, note);
    ASSERT_EQ(notes::StoreNote(state().notes, state().calendar, entry), notes::StoreResult::Stored);
    notes::MarkNotesChanged(state().notes, state().calendar.cursor.ShownMonth());
  }

  // A new key and self-signed certificate for 127.0.0.1 for the server; its
  // SHA-256 fingerprint as openssl gives it ("AB:CD:...").
  QString MakeCertificate(const QString& name) {
    const calsync_test::SelfSignedCertificate made =
        calsync_test::MakeSelfSignedCertificate(QString::fromStdString(tempDir_.string()), name);
    EXPECT_FALSE(made.fingerprint.isEmpty()) << "openssl made no certificate";
    cert_ = made.cert;
    key_ = made.key;
    return made.fingerprint;
  }

  std::string Status() { return Text(id::cal::kSyncStatus); }
  // True once the status line tells a sync's end.
  bool SyncEnded() {
    return WaitFor([this] {
      const std::string status = Status();
      return status.rfind("Synced at", 0) == 0 || status.rfind("Sync failed", 0) == 0 ||
             status.rfind("Not synced", 0) == 0;
    });
  }
  bool Listed(const std::string& line) {
    const std::vector<std::string> lines = Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  int BoxesWith(const std::string& text) {
    int count = 0;
    for (const platform::MessageBoxCall& box : boxes_)
      count += box.text.find(text) != std::string::npos;
    return count;
  }

  std::unique_ptr<CalDavServer> server_;
  QUrl calendar_;
  std::unique_ptr<QTimer> watcher_;
  QString cert_;
  QString key_;
};

}  // namespace sync_window_test
