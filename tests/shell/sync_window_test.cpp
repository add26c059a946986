// Sync in the window against a real Radicale on 127.0.0.1, with the
// password in a real GNOME Keyring on a private session bus: the account
// dialog, Find calendars, the password kept in the keyring and never in the
// settings file, Sync Now that leaves the window answering, a refused
// password told once, a note changed on both sides asked about.
#include "tests/shell/sync_window_fixture.h"
#include "tests/shell/unnamed_controls.h"

namespace sync_window_test {
namespace {

TEST_F(SyncWindowTest, TheDialogHasItsControlsAndEveryOneANameAndHelp) {
  // No account is set, so the dialog shows its defaults.
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  bool seen = false;
  // The checks are handed over before the menu opens the dialog. They have run, and the dialog is
  // closed, by the time TriggerMenu returns.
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
    // This goes beyond the list above: any visible control that takes the focus without an
    // accessible name comes back by its class, and comparing with an empty vector prints those
    // classes on failure.
    EXPECT_EQ(UnnamedFocusableControls(dialog), std::vector<std::string>{});
    // Help leaves the dialog open, so Cancel still has something to close.
    Press(dialog, QDialogButtonBox::Help);
    // A failed ASSERT returns from the lambda only. Set after the last of them, seen stays false
    // then, and also when no dialog came up.
    seen = true;
    Press(dialog, QDialogButtonBox::Cancel);
  });
  TriggerMenu({"&File", "&Sync..."});
  ASSERT_TRUE(seen);
  // One press of Help gives exactly one entry.
  EXPECT_EQ(helpContexts_, std::vector<unsigned long>{id::help::kSync});
  EXPECT_FALSE(calsync::LoadAccountSettings().hasAccount()) << "Cancel keeps nothing";
}

TEST_F(SyncWindowTest, FindCalendarsListsThemAndOkKeepsThePasswordInTheKeyringOnly) {
  MakeCalendar("Work", "work");
  // The address is held to compare with the one the dialog keeps.
  const QUrl home = MakeCalendar("Home", "home");
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  OnDialog([&](QWidget* dialog) {
    Type(dialog, TSyncDialog::kServerField, server_->base().toString());
    Type(dialog, TSyncDialog::kUserField, server_->user());
    Type(dialog, TSyncDialog::kPasswordField, server_->password());
    Press(dialog, TSyncDialog::kFindButton);
    QListWidget* list = Child<QListWidget>(dialog, TSyncDialog::kCalendarList);
    // The search answers later, over the network, so the list is polled while the dialog stays
    // open.
    ASSERT_TRUE(WaitFor([list] { return list->count() == 2; }));
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    // Sorted, because the order in which the server lists its calendars is not part of the check.
    names.sort();
    EXPECT_EQ(names, (QStringList{"Home", "Work"}));
    EXPECT_EQ(StatusOf(dialog), "Found 2 calendars. Choose the one to sync with.");
    // Picked by name, as the row depends on the server's order.
    list->setCurrentItem(list->findItems("Home", Qt::MatchExactly).front());
    QComboBox* every = Child<QComboBox>(dialog, TSyncDialog::kIntervalChoice);
    // The index is looked up from the text: "15" is third of off, 5, 15, 60, so index 2.
    every->setCurrentIndex(every->findText("15"));
    Press(dialog, QDialogButtonBox::Ok);
  });
  TriggerMenu({"&File", "&Sync..."});

  const AccountSettings kept = calsync::LoadAccountSettings();
  EXPECT_EQ(kept.server, server_->base());
  EXPECT_EQ(kept.user, server_->user());
  EXPECT_EQ(kept.calendar, home);
  EXPECT_EQ(kept.intervalMinutes, 15);
  // Stopping the timer is the way to ask for it: true means there was one to stop.
  EXPECT_TRUE(window().KillTimer(id::timer::kSync)) << "the interval's timer runs";
  // Read from the keyring directly, under the name made from the kept account, so the dialog's own
  // field proves nothing here.
  const calsync::SecretResult stored = calsync::SecretStore::Read(calsync::SecretNameOf(kept));
  ASSERT_TRUE(stored.ok) << stored.error.toStdString();
  EXPECT_EQ(stored.password, server_->password());
  QSettings settings;
  // Writes out pending changes, so that the bytes read below are the current settings.
  settings.sync();
  QFile file(settings.fileName());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << settings.fileName().toStdString();
  const QByteArray bytes = file.readAll();
  // The user name shows that this is the right file and that it was written. Without it, an empty
  // file would pass the password check below.
  EXPECT_TRUE(bytes.contains(server_->user().toUtf8()));
  EXPECT_FALSE(bytes.contains(server_->password().toUtf8())) << bytes.toStdString();

  // Opened again, the dialog has the password back from the keyring, masked.
  OnDialog([&](QWidget* dialog) {
    QLineEdit* password = Child<QLineEdit>(dialog, TSyncDialog::kPasswordField);
    EXPECT_EQ(password->text(), server_->password());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    QListWidget* list = Child<QListWidget>(dialog, TSyncDialog::kCalendarList);
    ASSERT_NE(list->currentItem(), nullptr);
    // Rows show the display name and carry the calendar's address under Qt::UserRole. The kept
    // calendar is selected here without a new search.
    EXPECT_EQ(list->currentItem()->data(Qt::UserRole).toUrl(), home);
    // Another user has calendars of their own: found anew.
    Type(dialog, TSyncDialog::kUserField, "bob");
    // The list empties as the user name is typed, with no wait; Cancel then leaves the kept
    // account alone.
    EXPECT_EQ(list->count(), 0);
    Press(dialog, QDialogButtonBox::Cancel);
  });
  TriggerMenu({"&File", "&Sync..."});
}

TEST_F(SyncWindowTest, WithoutACalendarTheDialogMakesAVespriaOne) {
  // No calendar is made on the server beforehand, so the search comes back empty.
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
    // The new calendar is also the current row, which the next line and OK depend on.
    ASSERT_TRUE(WaitFor([list] { return list->count() == 1; }));
    EXPECT_EQ(list->currentItem()->text(), "Vespria");
    Press(dialog, QDialogButtonBox::Ok);
  });
  TriggerMenu({"&File", "&Sync..."});
  const AccountSettings kept = calsync::LoadAccountSettings();
  // Only the end of the path is checked, the lower-case name with its slash; what comes before it
  // may vary.
  EXPECT_TRUE(kept.calendar.path().endsWith("/vespria/")) << kept.calendar.toString().toStdString();
  // Opened again, the dialog names the calendar before any Find calendars.
  OnDialog([&](QWidget* dialog) {
    QListWidget* list = Child<QListWidget>(dialog, TSyncDialog::kCalendarList);
    // Find was not pressed this time, so the one row comes from what was kept, with its display
    // name and not its address.
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Vespria");
    Press(dialog, QDialogButtonBox::Cancel);
  });
  TriggerMenu({"&File", "&Sync..."});
  // A client apart from the window asks the server itself, which proves that the calendar exists
  // there under this name and not just in the dialog's list.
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
    // Here the server has to answer first, so the status line is polled.
    ASSERT_TRUE(WaitFor([dialog] { return StatusOf(dialog).contains("refused the user name or password"); }))
        << StatusOf(dialog).toStdString();
    EXPECT_FALSE(StatusOf(dialog).contains("wrong-Horse-7"));
    // Refused before anything is sent.
    Type(dialog, TSyncDialog::kServerField, "http://calendar.example.org/dav/");
    Press(dialog, TSyncDialog::kFindButton);
    // There is no wait this time: the status is already set when Press returns. It reads as the
    // address, a colon, the reason from RefusalOfUrl and a full stop.
    EXPECT_EQ(StatusOf(dialog), "http://calendar.example.org/dav/: " +
                                    calsync::RefusalOfUrl(QUrl("http://calendar.example.org/dav/")) + ".");
    Press(dialog, QDialogButtonBox::Cancel);
  });
  TriggerMenu({"&File", "&Sync..."});
}

TEST_F(SyncWindowTest, SyncNowSendsTheTypedNotesAndTheWindowKeepsAnswering) {
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  // Set after Start, so no sync runs at the start and the one F5 begins is the first.
  SetAccount(server_->password());
  TypeNote("9:30 AM", "Dentist");
  // Held to see below that Page Down did change the day while the sync was running.
  const std::string heading = Text(id::cal::kDayHeading);

  Key(Qt::Key_F5);
  // F5 came back with the sync under way, and the window takes the next key.
  ASSERT_EQ(Status(), kSyncingStatus);
  Key(Qt::Key_PageDown);
  EXPECT_NE(Text(id::cal::kDayHeading), heading);
  EXPECT_EQ(Status(), kSyncingStatus);
  Key(Qt::Key_F5);  // no second sync while one runs
  ASSERT_TRUE(SyncEnded()) << Status();
  // This is the count of the first sync. Had the second F5 led to another run, the line would read
  // "nothing to do", the note being on the server by then.
  EXPECT_EQ(Status(), "Synced at 10:00 AM: 1 sent to the server");
  const std::string sent = ServerNote();
  EXPECT_NE(sent.find("SUMMARY:Dentist"), std::string::npos) << sent;
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(SyncWindowTest, AtStartTheWindowSyncsAndShowsWhatTheServerHolds) {
  SetAccount(server_->password());
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  ASSERT_TRUE(SyncEnded()) << Status();
  // Both sides are empty, so the sync at the start has nothing to move.
  ASSERT_EQ(Status(), "Synced at 10:00 AM: nothing to do");
  TypeNote("9:30 AM", "Dentist");
  Key(Qt::Key_F5);
  ASSERT_TRUE(SyncEnded()) << Status();
  // The note here is unchanged since the last sync, so the server's text is taken without a
  // question.
  ChangeServerNote("Dentist at noon");
  Key(Qt::Key_F5);
  ASSERT_TRUE(SyncEnded());
  EXPECT_EQ(Status(), "Synced at 10:00 AM: 1 taken from the server");
  // The day's list is polled, since it may be filled again a little after the status line changes.
  EXPECT_TRUE(WaitFor([this] { return Listed("9:30 AM Dentist at noon"); }));
}

// A note on a 29 February other calendars lack stays here: the window says
// so as the export does, in the line and once in a box.
TEST_F(SyncWindowTest, ANoteOnADayOtherCalendarsLackIsToldAsLeftOut) {
  // The file name gives the year 1900 and month 2, and the line gives day 29, then "9:30 AM Leap".
  // 1900 divides by 100 but not by 400, so the Gregorian calendar has no 29 February in it. The
  // file must be there before the window starts and syncs.
  WriteFile("VESPRDAT/MN19002.MDB", "299:30 AM Leap\n");
  SetAccount(server_->password());
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  ASSERT_TRUE(SyncEnded()) << Status();
  // A note left out is no failure: the line still begins with "Synced" and adds the count.
  EXPECT_EQ(Status(), "Synced at 10:00 AM: nothing to do; 1 left out");
  // The box may open after the status line is set, so it is waited for.
  EXPECT_TRUE(WaitFor([this] {
    return BoxesWith(
               "Left out: 1 notes or days on a 29 February that other calendars do not have.") == 1;
  }));
}

TEST_F(SyncWindowTest, ARefusedPasswordIsToldOnceAndTheIntervalStops) {
  // The second argument turns on the interval, which the refusal must then stop.
  SetAccount("not-the-password", 5);
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  ASSERT_TRUE(SyncEnded()) << Status();
  EXPECT_EQ(Status(), "Sync failed at 10:00 AM: the server refused the user name or password");
  EXPECT_TRUE(WaitFor([this] { return BoxesWith("refused the user name or password") == 1; }));
  for (int tick = 0; tick < 3; ++tick) {
    // Sets the interval's timer to go off almost at once instead of after minutes.
    window().SetTimer(id::timer::kSync, 1);
    // A tick that starts no sync leaves nothing to wait for, so a fixed 300 ms gives a wrong
    // second box time to appear.
    QTest::qWait(300);
  }
  EXPECT_EQ(BoxesWith("refused the user name or password"), 1);
  // Counts the boxes of every kind, so a repeat in other words would be found too.
  EXPECT_EQ(boxes_.size(), 1u);
  for (const platform::MessageBoxCall& box : boxes_) {
    EXPECT_EQ(box.text.find("not-the-password"), std::string::npos);
  }
}

TEST_F(SyncWindowTest, AnUnreachableServerIsToldOnceWhileTheIntervalGoesOn) {
  SetAccount(server_->password(), 5);
  // Stopped after the account is set but before the window opens, so the very first sync finds
  // nobody listening.
  server_->stop();
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  ASSERT_TRUE(SyncEnded()) << Status();
  EXPECT_NE(Status().find("cannot reach"), std::string::npos) << Status();
  EXPECT_TRUE(WaitFor([this] { return BoxesWith("cannot reach") == 1; }));
  for (int tick = 0; tick < 3; ++tick) {
    // Cleared first, because the last failure's line would satisfy the check below even if this
    // tick had not synced at all.
    window().SetControlText(id::cal::kSyncStatus, "");
    window().SetTimer(id::timer::kSync, 1);
    // Unlike after a refused password, each tick does sync again and sets the line anew.
    ASSERT_TRUE(SyncEnded());
    EXPECT_NE(Status().find("cannot reach"), std::string::npos) << Status();
  }
  // Four syncs failed, the one at the start and three ticks, with one box between them.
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
  // The whole calendar is deleted by a request of the test's own, so the window learns of it only
  // at its next sync.
  const calsync::DavAnswer removed = Await<calsync::DavAnswer>([&](auto done) {
    client.transport().send(calsync::DavRequest{"DELETE", calendar_, {}, {}, {}, {}}, done);
  });
  // Servers may answer a successful DELETE with either code, 204 when there is no body.
  ASSERT_TRUE(removed.status == 200 || removed.status == 204) << removed.status;

  boxes_.clear();
  Key(Qt::Key_F5);
  ASSERT_TRUE(SyncEnded()) << Status();
  // A calendar that is gone must not be taken for one that was emptied: that would look as if the
  // note had been deleted there, and remove it here.
  EXPECT_NE(Status().find("is no longer on the server"), std::string::npos) << Status();
  ASSERT_EQ(BoxesWith("is no longer on the server"), 1);
  // The interval goes off once more with the calendar still missing; a second box would show in
  // the count below.
  window().SetTimer(id::timer::kSync, 1);
  QTest::qWait(300);
  EXPECT_EQ(boxes_.size(), 1u) << "the window waits for File, Sync...";
  // A day on and back fills the list again, so the note is read from what the window holds and not
  // from rows left on screen.
  Key(Qt::Key_PageDown);
  Key(Qt::Key_PageUp);
  EXPECT_TRUE(Listed("9:30 AM Dentist")) << testing::PrintToString(Lines());
}

TEST_F(SyncWindowTest, AnUntrustedCertificateIsShownWithItsFingerprintAndTrustedAsItIsOnly) {
  // Made before the server is started again with a certificate; the search below still finds it.
  MakeCalendar("Home", "home");
  const QString first = MakeCertificate("first");
  // start() returns the error as text, empty when the server is up.
  const QString started = server_->start(cert_, key_);
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  // The scheme is part of base(), so the address typed into the dialog must be read after this
  // start.
  ASSERT_EQ(server_->base().scheme(), "https");
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  // The question about the certificate comes up during Find calendars, while the dialog is open,
  // so its answer is set beforehand.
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
  // One question is enough for the search and for OK.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_.front().buttons, platform::MessageButtons::YesNo);
  EXPECT_NE(boxes_.front().text.find("the certificate of 127.0.0.1 is not trusted: "), std::string::npos)
      << boxes_.front().text;
  // The fingerprint must follow on a line of its own and match the one MakeCertificate returned.
  EXPECT_NE(boxes_.front().text.find("SHA-256 fingerprint is\n" + first.toStdString()), std::string::npos)
      << boxes_.front().text;
  // Exactly this fingerprint is kept with the account, and later syncs go by it.
  EXPECT_EQ(calsync::LoadAccountSettings().trustedFingerprints, QStringList{first});

  // The dialog had the focus; the window must be active again before F5 is sent to it.
  window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  Key(Qt::Key_F5);
  ASSERT_TRUE(SyncEnded()) << Status();
  // The kept fingerprint lets this sync through.
  EXPECT_EQ(Status(), "Synced at 10:00 AM: nothing to do");

  // The server's certificate changes: refused again, with the new fingerprint.
  const QString second = MakeCertificate("second");
  // cert_ and key_ now hold the second pair, so the same host comes back with another certificate.
  ASSERT_TRUE(server_->start(cert_, key_).isEmpty());
  boxes_.clear();
  Key(Qt::Key_F5);
  ASSERT_TRUE(SyncEnded()) << Status();
  EXPECT_EQ(Status().rfind("Sync failed at 10:00 AM: the certificate of 127.0.0.1 is not trusted", 0), 0u)
      << Status();
  // The box has to show the new fingerprint, since the first no longer tells the user anything
  // about this server.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_.front().text.find(second.toStdString()), std::string::npos) << boxes_.front().text;
}

}  // namespace
}  // namespace sync_window_test
