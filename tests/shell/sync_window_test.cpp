// Sync in the window against a real Radicale on 127.0.0.1, with the
// password in a real GNOME Keyring on a private session bus: the account
// dialog, Find calendars, the password kept in the keyring and never in the
// settings file, Sync Now that leaves the window answering, a refused
// password told once, a note changed on both sides asked about.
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
#include "sync/await.h"
#include "sync/account.h"
#include "sync/account_settings.h"
#include "sync/caldav_client.h"
#include "sync/secrets/secret_store.h"
#include "tests/shell/cal_window_fixture.h"
#include "tests/sync/caldav_server.h"

namespace {

using calsync::AccountSettings;
using calsync::CalDavClient;
using calsync_test::CalDavServer;
using calsync_test::ServerKind;

using calsync::Await;

template <typename T>
T* Child(QWidget* dialog, const char* name) {
  T* child = dialog->findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

void Type(QWidget* dialog, const char* field, const QString& text) {
  QLineEdit* edit = Child<QLineEdit>(dialog, field);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

void Press(QWidget* dialog, const char* button) {
  QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
}

void Press(QWidget* dialog, QDialogButtonBox::StandardButton which) {
  QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
}

// Waits in the event loop until the condition holds; false on timeout.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 60000) {
  return QTest::qWaitFor(condition, timeoutMs);
}

QString StatusOf(QWidget* dialog) { return Child<QLabel>(dialog, TSyncDialog::kStatusLine)->text(); }

constexpr const char* kNoteUid = "20261217T093000-note@vespria";

class SyncWindowTest : public CalWindowTest {
 protected:
  void SetUp() override {
    CalWindowTest::SetUp();
    server_ = std::make_unique<CalDavServer>(ServerKind::Radicale,
                                             QString::fromStdString((tempDir_ / "radicale").string()));
    const QString started = server_->start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  }
  void TearDown() override {
    watcher_.reset();
    app_.reset();
    (void)calsync::SecretStore::Remove(calsync::SecretAccountName(server_->user(), server_->base().toString()));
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
        "<d:displayname>" + name.toUtf8() + "</d:displayname>"
        "<c:supported-calendar-component-set><c:comp name=\"VEVENT\"/><c:comp name=\"VJOURNAL\"/>"
        "</c:supported-calendar-component-set></d:prop></d:set></c:mkcalendar>";
    CalDavClient client(ServerAccount());
    const calsync::DavAnswer answer = Await<calsync::DavAnswer>([&](auto done) {
      client.transport().send(calsync::DavRequest{"MKCALENDAR", url, body, "application/xml", {}, {}}, done);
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
    const calsync::Fetched fetched = Await<calsync::Fetched>(
        [&](auto done) { client.get(calsync::UrlOfPath(calendar_, calendar_.path() + kNoteUid + ".ics"), done); });
    if (!fetched.error.ok() || fetched.resources.empty() || !fetched.resources.front().text) return {};
    return fetched.resources.front().text->toStdString();
  }

  // What another device does: the note's summary changed on the server.
  void ChangeServerNote(const std::string& summary) {
    const std::string text = ServerNote();
    const std::size_t at = text.find("SUMMARY:");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string changed = text.substr(0, at) + "SUMMARY:" + summary + text.substr(text.find('\n', at));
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
    for (const platform::MessageBoxCall& box : boxes_) count += box.text.find(text) != std::string::npos;
    return count;
  }

  std::unique_ptr<CalDavServer> server_;
  QUrl calendar_;
  std::unique_ptr<QTimer> watcher_;
  QString cert_;
  QString key_;
};

TEST_F(SyncWindowTest, TheDialogHasItsControlsAndEveryOneANameAndHelp) {
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  bool seen = false;
  OnDialog([&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Sync");
    EXPECT_EQ(Child<QLineEdit>(dialog, TSyncDialog::kPasswordField)->echoMode(), QLineEdit::Password);
    QComboBox* every = Child<QComboBox>(dialog, TSyncDialog::kIntervalChoice);
    QStringList choices;
    for (int i = 0; i < every->count(); ++i) choices << every->itemText(i);
    EXPECT_EQ(choices, (QStringList{"off", "5", "15", "60"}));
    EXPECT_EQ(every->currentText(), "off");
    for (const char* name : {TSyncDialog::kServerField, TSyncDialog::kUserField, TSyncDialog::kPasswordField,
                             TSyncDialog::kFindButton, TSyncDialog::kCalendarList, TSyncDialog::kMakeButton,
                             TSyncDialog::kIntervalChoice, TSyncDialog::kSyncNowButton, TSyncDialog::kStatusLine}) {
      QWidget* control = Child<QWidget>(dialog, name);
      ASSERT_NE(control, nullptr);
      EXPECT_FALSE(control->accessibleName().isEmpty()) << name;
    }
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
      if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus) continue;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
      ASSERT_NE(accessible, nullptr);
      EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << control->metaObject()->className();
    }
    Press(dialog, QDialogButtonBox::Help);
    seen = true;
    Press(dialog, QDialogButtonBox::Cancel);
  });
  TriggerMenu({"&File", "&Sync..."});
  ASSERT_TRUE(seen);
  EXPECT_EQ(helpContexts_, std::vector<unsigned long>{id::help::kSync});
  EXPECT_FALSE(calsync::LoadAccountSettings().hasAccount()) << "Cancel keeps nothing";
}

TEST_F(SyncWindowTest, FindCalendarsListsThemAndOkKeepsThePasswordInTheKeyringOnly) {
  MakeCalendar("Work", "work");
  const QUrl home = MakeCalendar("Home", "home");
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  OnDialog([&](QWidget* dialog) {
    Type(dialog, TSyncDialog::kServerField, server_->base().toString());
    Type(dialog, TSyncDialog::kUserField, server_->user());
    Type(dialog, TSyncDialog::kPasswordField, server_->password());
    Press(dialog, TSyncDialog::kFindButton);
    QListWidget* list = Child<QListWidget>(dialog, TSyncDialog::kCalendarList);
    ASSERT_TRUE(WaitFor([list] { return list->count() == 2; }));
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    names.sort();
    EXPECT_EQ(names, (QStringList{"Home", "Work"}));
    EXPECT_EQ(StatusOf(dialog), "Found 2 calendars. Choose the one to sync with.");
    list->setCurrentItem(list->findItems("Home", Qt::MatchExactly).front());
    QComboBox* every = Child<QComboBox>(dialog, TSyncDialog::kIntervalChoice);
    every->setCurrentIndex(every->findText("15"));
    Press(dialog, QDialogButtonBox::Ok);
  });
  TriggerMenu({"&File", "&Sync..."});

  const AccountSettings kept = calsync::LoadAccountSettings();
  EXPECT_EQ(kept.server, server_->base());
  EXPECT_EQ(kept.user, server_->user());
  EXPECT_EQ(kept.calendar, home);
  EXPECT_EQ(kept.intervalMinutes, 15);
  EXPECT_TRUE(window().KillTimer(id::timer::kSync)) << "the interval's timer runs";
  const calsync::SecretResult stored = calsync::SecretStore::Read(calsync::SecretNameOf(kept));
  ASSERT_TRUE(stored.ok) << stored.error.toStdString();
  EXPECT_EQ(stored.password, server_->password());
  QSettings settings;
  settings.sync();
  QFile file(settings.fileName());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << settings.fileName().toStdString();
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.contains(server_->user().toUtf8()));
  EXPECT_FALSE(bytes.contains(server_->password().toUtf8())) << bytes.toStdString();

  // Opened again, the dialog has the password back from the keyring, masked.
  OnDialog([&](QWidget* dialog) {
    QLineEdit* password = Child<QLineEdit>(dialog, TSyncDialog::kPasswordField);
    EXPECT_EQ(password->text(), server_->password());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    QListWidget* list = Child<QListWidget>(dialog, TSyncDialog::kCalendarList);
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->data(Qt::UserRole).toUrl(), home);
    // Another user has calendars of their own: found anew.
    Type(dialog, TSyncDialog::kUserField, "bob");
    EXPECT_EQ(list->count(), 0);
    Press(dialog, QDialogButtonBox::Cancel);
  });
  TriggerMenu({"&File", "&Sync..."});
}

TEST_F(SyncWindowTest, WithoutACalendarTheDialogMakesAVespriaOne) {
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  OnDialog([&](QWidget* dialog) {
    Type(dialog, TSyncDialog::kServerField, server_->base().toString());
    Type(dialog, TSyncDialog::kUserField, server_->user());
    Type(dialog, TSyncDialog::kPasswordField, server_->password());
    Press(dialog, TSyncDialog::kFindButton);
    ASSERT_TRUE(WaitFor([dialog] { return StatusOf(dialog).contains("no calendar"); }));
    QPushButton* make = Child<QPushButton>(dialog, TSyncDialog::kMakeButton);
    ASSERT_TRUE(make->isEnabled());
    Press(dialog, TSyncDialog::kMakeButton);
    QListWidget* list = Child<QListWidget>(dialog, TSyncDialog::kCalendarList);
    ASSERT_TRUE(WaitFor([list] { return list->count() == 1; }));
    EXPECT_EQ(list->currentItem()->text(), "Vespria");
    Press(dialog, QDialogButtonBox::Ok);
  });
  TriggerMenu({"&File", "&Sync..."});
  const AccountSettings kept = calsync::LoadAccountSettings();
  EXPECT_TRUE(kept.calendar.path().endsWith("/vespria/")) << kept.calendar.toString().toStdString();
  // Opened again, the dialog names the calendar before any Find calendars.
  OnDialog([&](QWidget* dialog) {
    QListWidget* list = Child<QListWidget>(dialog, TSyncDialog::kCalendarList);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Vespria");
    Press(dialog, QDialogButtonBox::Cancel);
  });
  TriggerMenu({"&File", "&Sync..."});
  CalDavClient client(ServerAccount());
  const calsync::Discovery found = Await<calsync::Discovery>([&](auto done) { client.discover(done); });
  ASSERT_EQ(found.calendars.size(), 1u);
  EXPECT_EQ(found.calendars.front().displayName, "Vespria");
}

TEST_F(SyncWindowTest, FindCalendarsTellsARefusedPasswordAndPlainHttpElsewhere) {
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  OnDialog([&](QWidget* dialog) {
    Type(dialog, TSyncDialog::kServerField, server_->base().toString());
    Type(dialog, TSyncDialog::kUserField, server_->user());
    Type(dialog, TSyncDialog::kPasswordField, "wrong-Horse-7");
    Press(dialog, TSyncDialog::kFindButton);
    ASSERT_TRUE(WaitFor([dialog] { return StatusOf(dialog).contains("refused the user name or password"); }))
        << StatusOf(dialog).toStdString();
    EXPECT_FALSE(StatusOf(dialog).contains("wrong-Horse-7"));
    // Refused before anything is sent.
    Type(dialog, TSyncDialog::kServerField, "http://calendar.example.org/dav/");
    Press(dialog, TSyncDialog::kFindButton);
    EXPECT_EQ(StatusOf(dialog), "http://calendar.example.org/dav/: " +
                                    calsync::RefusalOfUrl(QUrl("http://calendar.example.org/dav/")) + ".");
    Press(dialog, QDialogButtonBox::Cancel);
  });
  TriggerMenu({"&File", "&Sync..."});
}

TEST_F(SyncWindowTest, SyncNowSendsTheTypedNotesAndTheWindowKeepsAnswering) {
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  SetAccount(server_->password());
  TypeNote("9:30 AM", "Dentist");
  const std::string heading = Text(id::cal::kDayHeading);

  Key(Qt::Key_F5);
  // F5 came back with the sync under way, and the window takes the next key.
  ASSERT_EQ(Status(), kSyncingStatus);
  Key(Qt::Key_PageDown);
  EXPECT_NE(Text(id::cal::kDayHeading), heading);
  EXPECT_EQ(Status(), kSyncingStatus);
  Key(Qt::Key_F5);  // no second sync while one runs
  ASSERT_TRUE(SyncEnded()) << Status();
  EXPECT_EQ(Status(), "Synced at 10:00 AM: 1 sent to the server");
  const std::string sent = ServerNote();
  EXPECT_NE(sent.find("SUMMARY:Dentist"), std::string::npos) << sent;
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SyncWindowTest, AtStartTheWindowSyncsAndShowsWhatTheServerHolds) {
  SetAccount(server_->password());
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  ASSERT_TRUE(SyncEnded()) << Status();
  ASSERT_EQ(Status(), "Synced at 10:00 AM: nothing to do");
  TypeNote("9:30 AM", "Dentist");
  Key(Qt::Key_F5);
  ASSERT_TRUE(SyncEnded()) << Status();
  ChangeServerNote("Dentist at noon");
  Key(Qt::Key_F5);
  ASSERT_TRUE(SyncEnded());
  EXPECT_EQ(Status(), "Synced at 10:00 AM: 1 taken from the server");
  EXPECT_TRUE(WaitFor([this] { return Listed("9:30 AM Dentist at noon"); }));
}

// A note on a 29 February other calendars lack stays here: the window says
// so as the export does, in the line and once in a box.
TEST_F(SyncWindowTest, ANoteOnADayOtherCalendarsLackIsToldAsLeftOut) {
  WriteFile("VESPRDAT/MN19002.MDB", "299:30 AM Leap\n");
  SetAccount(server_->password());
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  ASSERT_TRUE(SyncEnded()) << Status();
  EXPECT_EQ(Status(), "Synced at 10:00 AM: nothing to do; 1 left out");
  EXPECT_TRUE(WaitFor([this] {
    return BoxesWith(
               "Left out: 1 notes or days on a 29 February that other calendars do not have.") == 1;
  }));
}

TEST_F(SyncWindowTest, ARefusedPasswordIsToldOnceAndTheIntervalStops) {
  SetAccount("not-the-password", 5);
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  ASSERT_TRUE(SyncEnded()) << Status();
  EXPECT_EQ(Status(), "Sync failed at 10:00 AM: the server refused the user name or password");
  EXPECT_TRUE(WaitFor([this] { return BoxesWith("refused the user name or password") == 1; }));
  for (int tick = 0; tick < 3; ++tick) {
    window().SetTimer(id::timer::kSync, 1);
    QTest::qWait(300);
  }
  EXPECT_EQ(BoxesWith("refused the user name or password"), 1);
  EXPECT_EQ(boxes_.size(), 1u);
  for (const platform::MessageBoxCall& box : boxes_) {
    EXPECT_EQ(box.text.find("not-the-password"), std::string::npos);
  }
}

TEST_F(SyncWindowTest, AnUnreachableServerIsToldOnceWhileTheIntervalGoesOn) {
  SetAccount(server_->password(), 5);
  server_->stop();
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  ASSERT_TRUE(SyncEnded()) << Status();
  EXPECT_NE(Status().find("cannot reach"), std::string::npos) << Status();
  EXPECT_TRUE(WaitFor([this] { return BoxesWith("cannot reach") == 1; }));
  for (int tick = 0; tick < 3; ++tick) {
    window().SetControlText(id::cal::kSyncStatus, "");
    window().SetTimer(id::timer::kSync, 1);
    ASSERT_TRUE(SyncEnded());
    EXPECT_NE(Status().find("cannot reach"), std::string::npos) << Status();
  }
  EXPECT_EQ(BoxesWith("cannot reach"), 1);
}

TEST_F(SyncWindowTest, ACalendarRemovedOnTheServerIsToldOnceAndNothingHereGoes) {
  SetAccount(server_->password(), 5);
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  ASSERT_TRUE(SyncEnded()) << Status();
  TypeNote("9:30 AM", "Dentist");
  Key(Qt::Key_F5);
  ASSERT_TRUE(SyncEnded()) << Status();
  CalDavClient client(ServerAccount());
  const calsync::DavAnswer removed = Await<calsync::DavAnswer>([&](auto done) {
    client.transport().send(calsync::DavRequest{"DELETE", calendar_, {}, {}, {}, {}}, done);
  });
  ASSERT_TRUE(removed.status == 200 || removed.status == 204) << removed.status;

  boxes_.clear();
  Key(Qt::Key_F5);
  ASSERT_TRUE(SyncEnded()) << Status();
  EXPECT_NE(Status().find("is no longer on the server"), std::string::npos) << Status();
  ASSERT_EQ(BoxesWith("is no longer on the server"), 1);
  window().SetTimer(id::timer::kSync, 1);
  QTest::qWait(300);
  EXPECT_EQ(boxes_.size(), 1u) << "the window waits for File, Sync...";
  Key(Qt::Key_PageDown);
  Key(Qt::Key_PageUp);
  EXPECT_TRUE(Listed("9:30 AM Dentist")) << testing::PrintToString(Lines());
}

TEST_F(SyncWindowTest, AnUntrustedCertificateIsShownWithItsFingerprintAndTrustedAsItIsOnly) {
  MakeCalendar("Home", "home");
  const QString first = MakeCertificate("first");
  const QString started = server_->start(cert_, key_);
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  ASSERT_EQ(server_->base().scheme(), "https");
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  platform::SetNextAnswer(platform::MessageAnswer::Yes);
  OnDialog([&](QWidget* dialog) {
    Type(dialog, TSyncDialog::kServerField, server_->base().toString());
    Type(dialog, TSyncDialog::kUserField, server_->user());
    Type(dialog, TSyncDialog::kPasswordField, server_->password());
    Press(dialog, TSyncDialog::kFindButton);
    QListWidget* list = Child<QListWidget>(dialog, TSyncDialog::kCalendarList);
    ASSERT_TRUE(WaitFor([list] { return list->count() == 1; })) << StatusOf(dialog).toStdString();
    Press(dialog, QDialogButtonBox::Ok);
  });
  TriggerMenu({"&File", "&Sync..."});
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_.front().buttons, platform::MessageButtons::YesNo);
  EXPECT_NE(boxes_.front().text.find("the certificate of 127.0.0.1 is not trusted: "), std::string::npos)
      << boxes_.front().text;
  EXPECT_NE(boxes_.front().text.find("SHA-256 fingerprint is\n" + first.toStdString()), std::string::npos)
      << boxes_.front().text;
  EXPECT_EQ(calsync::LoadAccountSettings().trustedFingerprints, QStringList{first});

  window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  Key(Qt::Key_F5);
  ASSERT_TRUE(SyncEnded()) << Status();
  EXPECT_EQ(Status(), "Synced at 10:00 AM: nothing to do");

  // The server's certificate changes: refused again, with the new fingerprint.
  const QString second = MakeCertificate("second");
  ASSERT_TRUE(server_->start(cert_, key_).isEmpty());
  boxes_.clear();
  Key(Qt::Key_F5);
  ASSERT_TRUE(SyncEnded()) << Status();
  EXPECT_EQ(Status().rfind("Sync failed at 10:00 AM: the certificate of 127.0.0.1 is not trusted", 0), 0u)
      << Status();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_.front().text.find(second.toStdString()), std::string::npos) << boxes_.front().text;
}

// Every note gone here: the window asks before the sync deletes them on the
// server, naming the calendar and the count; No leaves both sides as they
// are, Yes syncs again and deletes them.
TEST_F(SyncWindowTest, EmptyingASideIsAskedAboutFirst) {
  SetAccount(server_->password());
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  ASSERT_TRUE(SyncEnded()) << Status();
  TypeNote("9:30 AM", "Dentist");
  TypeNote("10:00 AM", "Gym");
  TypeNote("11:00 AM", "Lunch");
  Key(Qt::Key_F5);
  ASSERT_TRUE(SyncEnded()) << Status();
  ASSERT_EQ(Status(), "Synced at 10:00 AM: 3 sent to the server");

  notes::ClearSlot(state().notes, 17, 9, 6);
  notes::ClearSlot(state().notes, 17, 10, 0);
  notes::ClearSlot(state().notes, 17, 11, 0);
  notes::MarkNotesChanged(state().notes, state().calendar.cursor.ShownMonth());
  boxes_.clear();
  platform::SetNextAnswer(platform::MessageAnswer::No);
  Key(Qt::Key_F5);
  ASSERT_TRUE(WaitFor([this] { return !boxes_.empty(); }));
  const platform::MessageBoxCall asked = boxes_.front();
  EXPECT_EQ(asked.caption, "Sync");
  EXPECT_EQ(asked.buttons, platform::MessageButtons::YesNo);
  EXPECT_NE(asked.text.find("The sync with the calendar " + calendar_.toString().toStdString() +
                            " would delete 3 of the 3 notes, repeats and diary days on the server"),
            std::string::npos)
      << asked.text;
  EXPECT_EQ(Status().rfind("Not synced at 10:00 AM: it would delete most of", 0), 0u) << Status();
  EXPECT_FALSE(ServerNote().empty()) << "No leaves the server as it was";

  boxes_.clear();
  platform::SetNextAnswer(platform::MessageAnswer::Yes);
  Key(Qt::Key_F5);
  ASSERT_TRUE(WaitFor([this] { return !boxes_.empty(); }));
  EXPECT_TRUE(WaitFor([this] { return ServerNote().empty(); }));
  ASSERT_TRUE(SyncEnded()) << Status();
  EXPECT_EQ(Status(), "Synced at 10:00 AM: 3 deleted on the server");
}

class SyncConflictWindowTest : public SyncWindowTest, public testing::WithParamInterface<bool> {};

TEST_P(SyncConflictWindowTest, ANoteChangedOnBothSidesIsAskedAboutWithBothTexts) {
  const bool keepMine = GetParam();
  SetAccount(server_->password());
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  ASSERT_TRUE(SyncEnded()) << Status();
  TypeNote("9:30 AM", "Dentist");
  Key(Qt::Key_F5);
  ASSERT_TRUE(SyncEnded()) << Status();
  ASSERT_FALSE(ServerNote().empty());

  ChangeServerNote("Dentist at noon");
  notes::ClearSlot(state().notes, 17, 9, 6);
  TypeNote("9:30 AM", "Dentist, mine");
  boxes_.clear();
  platform::SetNextAnswer(keepMine ? platform::MessageAnswer::Yes : platform::MessageAnswer::No);
  Key(Qt::Key_F5);
  ASSERT_TRUE(WaitFor([this] { return !boxes_.empty(); }));
  const platform::MessageBoxCall asked = boxes_.front();
  EXPECT_EQ(asked.caption, "Sync");
  EXPECT_EQ(asked.buttons, platform::MessageButtons::YesNo);
  EXPECT_NE(asked.text.find("Thursday, the Seventeenth (December, 2026), 9:30 AM\n"
                            "Here: \"Dentist, mine\"\nOn the server: \"Dentist at noon\""),
            std::string::npos)
      << asked.text;
  const std::string kept = keepMine ? "Dentist, mine" : "Dentist at noon";
  const std::string keptOnServer = keepMine ? "SUMMARY:Dentist\\, mine\r\n" : "SUMMARY:Dentist at noon\r\n";
  EXPECT_TRUE(WaitFor([&] { return ServerNote().find(keptOnServer) != std::string::npos; })) << ServerNote();
  ASSERT_TRUE(SyncEnded()) << Status();
  // The day as listed again.
  Key(Qt::Key_PageDown);
  Key(Qt::Key_PageUp);
  EXPECT_TRUE(Listed("9:30 AM " + kept)) << Status() << "\n" << testing::PrintToString(Lines());
  EXPECT_EQ(Status(), "Synced at 10:00 AM: 1 found the same on both sides");
  // Settled: the next sync asks nothing and writes nothing.
  boxes_.clear();
  Key(Qt::Key_F5);
  ASSERT_TRUE(SyncEnded()) << Status();
  EXPECT_EQ(Status(), "Synced at 10:00 AM: nothing to do");
  EXPECT_TRUE(boxes_.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, SyncConflictWindowTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("YesKeepsMine") : std::string("NoKeepsTheServers");
                         });

}  // namespace
