/*
 * Lets the user enter a sync account, pick or make a calendar on its server, and keep the result.
 * Find calendars and Make start requests on client_, whose answers come back later through Found
 * and Made and fill the list; each row carries the address, name and journal flag that Keep
 * stores. OK and Sync now both go through Finish, which closes the dialog only when Keep succeeds.
 * RunSyncDialog loads the saved account and password beforehand and hands the outcome to the
 * window.
 */
#include "shell/sync_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/dialog_buttons.h"
#include "platform/help.h"
#include "platform/help_key.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "resources/help_book.h"
#include "resources/ids.h"
#include "sync/account.h"
#include "sync/secrets/secret_store.h"
#include "sync/sync_service.h"

using namespace calsync;

namespace {

// What each row of the calendar list carries besides its label. ListCalendar writes all three and
// Keep reads them back, so the chosen calendar can be stored without asking the server again.
constexpr int kUrlRole = Qt::UserRole;
constexpr int kJournalsRole = Qt::UserRole + 1;
constexpr int kNameRole = Qt::UserRole + 2;

std::string Utf8(const QString& text) { return platform::ToUtf8(text); }

QString IntervalText(int minutes) { return minutes == 0 ? QStringLiteral("off") : QString::number(minutes); }

}  // namespace

// The controls are made in the initializer list because the steps below use them: NameControls
// fills the interval list, ListSavedCalendar adds a row, and the layout functions place what is
// already there. The status line starts with passwordNote, so a password that could not be read is
// explained at once.
TSyncDialog::TSyncDialog(const AccountSettings& settings, const QString& password,
                         const QString& passwordNote, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      storedPassword_(password),
      server_(new QLineEdit(settings.server.isEmpty() ? QString() : Shown(settings.server), this)),
      user_(new QLineEdit(settings.user, this)),
      password_(new QLineEdit(password, this)),
      find_(new QPushButton("&Find calendars", this)),
      calendars_(new QListWidget(this)),
      make_(new QPushButton("&Make a \"Vespria\" calendar", this)),
      interval_(new QComboBox(this)),
      syncNowButton_(new QPushButton("Sync &now", this)),
      status_(new QLabel(passwordNote, this)) {
  setWindowTitle("Sync");
  setObjectName("SyncDialog");
  NameControls();
  if (!settings.calendar.isEmpty()) ListSavedCalendar();
  QLayout* form = AccountForm();
  QLayout* every = IntervalRow();
  QDialogButtonBox* buttons = Buttons();
  ConnectAccount();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(every);
  layout->addWidget(status_);
  layout->addWidget(buttons);
}

void TSyncDialog::NameControls() {
  server_->setObjectName(kServerField);
  server_->setAccessibleName("Server address");
  server_->setPlaceholderText("https://example.org/dav/");
  user_->setObjectName(kUserField);
  user_->setAccessibleName("User name");
  password_->setObjectName(kPasswordField);
  password_->setAccessibleName("Password");
  password_->setEchoMode(QLineEdit::Password);
  find_->setObjectName(kFindButton);
  find_->setAccessibleName("Find calendars");
  calendars_->setObjectName(kCalendarList);
  calendars_->setAccessibleName("Calendar to use");
  calendars_->setMinimumHeight(70);
  make_->setObjectName(kMakeButton);
  make_->setAccessibleName("Make a \"Vespria\" calendar");
  // There is no place to make a calendar in until a search has found home_.
  make_->setEnabled(false);
  // Each entry carries its minutes as data, so the stored interval is found by number and not by
  // its label: 0 is listed as "off" but still matches 0.
  for (int minutes : kSyncIntervalChoices) interval_->addItem(IntervalText(minutes), minutes);
  interval_->setCurrentIndex(interval_->findData(settings_.intervalMinutes));
  interval_->setObjectName(kIntervalChoice);
  interval_->setAccessibleName("Sync every N minutes while Vespria is open");
  syncNowButton_->setObjectName(kSyncNowButton);
  syncNowButton_->setAccessibleName("Sync now");
  status_->setObjectName(kStatusLine);
  status_->setAccessibleName("What the server said");
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  status_->setMinimumWidth(360);
}

void TSyncDialog::ListSavedCalendar() {
  // As last found; Find calendars lists them afresh.
  CalendarInfo saved;
  saved.url = settings_.calendar;
  saved.displayName = settings_.calendarName;
  // Only the journal flag is stored, so the component list is rebuilt from it; ListCalendar asks
  // that list whether the calendar takes VJOURNAL.
  saved.components =
      settings_.calendarTakesJournals ? QStringList{"VEVENT", "VJOURNAL"} : QStringList{"VEVENT"};
  ListCalendar(saved, true);
}

QLayout* TSyncDialog::AccountForm() {
  auto* serverLabel = new QLabel("&Server address:", this);
  // The buddy gets the focus when the label's Alt key is pressed; the same holds for the labels
  // below.
  serverLabel->setBuddy(server_);
  auto* userLabel = new QLabel("&User name:", this);
  userLabel->setBuddy(user_);
  auto* passwordLabel = new QLabel("&Password:", this);
  passwordLabel->setBuddy(password_);
  auto* calendarLabel = new QLabel("Ca&lendar:", this);
  calendarLabel->setBuddy(calendars_);
  auto* form = new QFormLayout;
  form->addRow(serverLabel, server_);
  form->addRow(userLabel, user_);
  form->addRow(passwordLabel, password_);
  form->addRow(QString(), find_);
  form->addRow(calendarLabel, calendars_);
  form->addRow(QString(), make_);
  return form;
}

QLayout* TSyncDialog::IntervalRow() {
  auto* everyLabel = new QLabel("Sync &every", this);
  everyLabel->setBuddy(interval_);
  auto* every = new QHBoxLayout;
  every->addWidget(everyLabel);
  every->addWidget(interval_);
  every->addWidget(new QLabel("minutes while Vespria is open", this));
  every->addStretch();
  return every;
}

QDialogButtonBox* TSyncDialog::Buttons() {
  const auto help = [this] { platform::ShowHelp(this, kHelpFile, id::help::kSync); };
  QDialogButtonBox* buttons = platform::OkCancelHelpBox(*this, help);
  // A button with ActionRole neither accepts nor rejects the dialog by itself; its click goes to
  // Finish(true) below, which may refuse and leave the dialog open.
  buttons->addButton(syncNowButton_, QDialogButtonBox::ActionRole);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { Finish(false); });
  connect(syncNowButton_, &QPushButton::clicked, this, [this] { Finish(true); });
  platform::HelpOnF1(this, help);
  return buttons;
}

void TSyncDialog::ConnectAccount() {
  connect(find_, &QPushButton::clicked, this, &TSyncDialog::FindCalendars);
  // The calendars listed are the account's: another server or user has its own.
  for (QLineEdit* field : {server_, user_}) {
    // textEdited comes from the user's typing and not from setText. Clearing home_ as well keeps
    // MakeCalendar from using the place found for the previous account.
    connect(field, &QLineEdit::textEdited, this, [this] {
      calendars_->clear();
      home_ = QUrl();
      make_->setEnabled(false);
    });
  }
  connect(make_, &QPushButton::clicked, this, &TSyncDialog::MakeCalendar);
}

TSyncDialog::~TSyncDialog() = default;

QString TSyncDialog::Password() const { return password_->text(); }

void TSyncDialog::ShowStatus(const QString& text) { status_->setText(text); }

void TSyncDialog::SetBusy(bool busy) {
  find_->setEnabled(!busy);
  // The end of a request does not by itself allow making a calendar: that also needs a valid
  // home_.
  make_->setEnabled(!busy && home_.isValid());
}

// Checks the address field for both FindCalendars and Keep. On a problem it shows the reason in
// the status line and puts the focus on the field, so callers need only stop when nothing comes
// back.
std::optional<QUrl> TSyncDialog::TypedServer() {
  const AddressCheck check = CheckAddress(server_->text());
  QString why;
  switch (check.problem) {
    case AddressCheck::Problem::None:
      return check.url;
    case AddressCheck::Problem::Empty:
      why = "Give the server's address, such as https://example.org/dav/.";
      break;
    case AddressCheck::Problem::NotAnAddress:
      why = "\"" + check.shown +
            "\" is no server address; give one such as https://example.org/dav/.";
      break;
    case AddressCheck::Problem::UserInfo:
      why = "Give the user name and the password in their own fields, not in the address.";
      break;
    case AddressCheck::Problem::Refused:
      why = check.shown + ": " + check.refusal + ".";
      break;
  }
  ShowStatus(why);
  server_->setFocus();
  return std::nullopt;
}

Account TSyncDialog::TypedAccount(const QUrl& server) const {
  // Starting from settings_ carries over what the fields do not show. AskTrust passes settings_ to
  // TrustFingerprint, and the search that follows builds its account from it again.
  AccountSettings typed = settings_;
  typed.server = server;
  typed.user = user_->text().trimmed();
  return AccountOf(typed, password_->text());
}

void TSyncDialog::FindCalendars() {
  const std::optional<QUrl> server = TypedServer();
  if (!server) return;
  // Each search gets a new client for the account as typed now, and the previous client is
  // destroyed. MakeCalendar later uses this same client.
  client_ = std::make_unique<CalDavClient>(TypedAccount(*server));
  SetBusy(true);
  ShowStatus("Looking for calendars at " + Shown(*server) + "\u2026");
  // Answered once the client's own work is done: a question asked then has
  // no request beneath it.
  client_->discover([this](const Discovery& found) {
    // The result is captured by value because it is used after this callback has returned. With
    // the dialog as context object, the timer does not call Found on a dialog that is already
    // gone.
    QTimer::singleShot(0, this, [this, found] { Found(found); });
  });
}

void TSyncDialog::Found(const Discovery& found) {
  SetBusy(false);
  if (!found.error.ok()) {
    // Once the certificate is trusted the search starts over from the beginning, with a new
    // client. If the user says No, or the trust could not be recorded, the failure is shown like
    // any other.
    if (found.error.kind == ErrorKind::Certificate && AskTrust(found.error)) {
      FindCalendars();
      return;
    }
    ShowStatus("No calendars found: " + found.error.text + ".");
    return;
  }
  home_ = found.home;
  // SetBusy(false) above still judged by the old home_, so the button is set again now that the
  // new one is known.
  make_->setEnabled(home_.isValid());
  // Read before clear(), which deletes the rows. A row selected in the list goes before the saved
  // calendar, so searching again does not undo a choice just made.
  const QUrl chosen = calendars_->currentItem() ? calendars_->currentItem()->data(kUrlRole).toUrl()
                                                : settings_.calendar;
  calendars_->clear();
  for (const CalendarInfo& calendar : found.calendars) {
    // Only the paths are compared, so a server that writes its scheme or host differently from the
    // saved address does not lose the selection.
    ListCalendar(calendar, AsDirectory(calendar.url.path()) == AsDirectory(chosen.path()));
  }
  // A single calendar needs no choosing. With several and no match, nothing is selected and the
  // user has to pick.
  if (calendars_->currentItem() == nullptr && calendars_->count() == 1) calendars_->setCurrentRow(0);
  if (found.calendars.empty()) {
    ShowStatus(user_->text().trimmed() + " has no calendar on the server yet. Make one named "
               "\"Vespria\" with the button above.");
  } else {
    ShowStatus(QString("Found %1 calendar%2. Choose the one to sync with.")
                   .arg(found.calendars.size())
                   .arg(found.calendars.size() == 1 ? "" : "s"));
  }
  calendars_->setFocus();
}

// Adds one row for a saved, found or newly made calendar. Without a display name the label shows
// the path, but kNameRole keeps the empty name, so the path is not stored as if it were one.
void TSyncDialog::ListCalendar(const CalendarInfo& calendar, bool select) {
  const QString path = calendar.url.path();
  auto* item = new QListWidgetItem(calendar.displayName.isEmpty() ? path : calendar.displayName);
  // Any user name or password inside the address is dropped here, so it does not reach the
  // settings through the chosen row.
  item->setData(kUrlRole, WithoutUserInfo(calendar.url));
  item->setData(kJournalsRole, calendar.takes(QStringLiteral("VJOURNAL")));
  item->setData(kNameRole, calendar.displayName);
  item->setToolTip(Shown(calendar.url));
  calendars_->addItem(item);
  if (select) calendars_->setCurrentItem(item);
}

bool TSyncDialog::AskTrust(const SyncError& error) {
  // Without a fingerprint there is nothing for the user to compare, so no question is asked and
  // the failure is just shown.
  if (error.certificateFingerprint.isEmpty()) return false;
  const std::string question =
      Utf8(error.text) + ".\n\nIts SHA-256 fingerprint is\n" + Utf8(error.certificateFingerprint) +
      "\n\nTrust this certificate for " + Utf8(error.certificateHost) +
      "? Do so only when the fingerprint is the one your server shows you. A changed certificate is "
      "refused again.";
  if (platform::MessageBox(this, question, "Sync", platform::MessageIcon::Question,
                           platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes) {
    return false;
  }
  return TrustFingerprint(error.certificateFingerprint, settings_);
}

void TSyncDialog::MakeCalendar() {
  // Needs a client and a home_ from an earlier search; typing another server or user takes home_
  // away again.
  if (!client_ || !home_.isValid()) return;
  SetBusy(true);
  ShowStatus("Making the calendar \"Vespria\"\u2026");
  client_->makeCalendar(home_, QStringLiteral("Vespria"), [this](const calsync::Made& made) {
    QTimer::singleShot(0, this, [this, made] { Made(made); });
  });
}

void TSyncDialog::Made(const calsync::Made& made) {
  SetBusy(false);
  if (!made.error.ok()) {
    ShowStatus("The calendar \"Vespria\" could not be made: " + made.error.text + ".");
    return;
  }
  CalendarInfo calendar;
  calendar.url = made.url;
  calendar.displayName = QStringLiteral("Vespria");
  // The new calendar is listed and selected from the answer itself, without another search, so OK
  // or Sync now can follow directly.
  ListCalendar(calendar, true);
  ShowStatus("Made the calendar \"Vespria\" at " + Shown(made.url) + ".");
}

bool TSyncDialog::Keep() {
  // The changes go into a copy, so when a check or a save fails settings_ still holds the previous
  // account and the dialog can stay open for another try.
  AccountSettings kept = settings_;
  kept.intervalMinutes = interval_->currentData().toInt();
  // Both fields must be empty to mean no account. With only one of them filled in, the checks
  // below ask for the other.
  const bool none = server_->text().trimmed().isEmpty() && user_->text().trimmed().isEmpty();
  if (none) {
    // No account: nothing is synced, and no password is kept for the old one.
    kept.server = QUrl();
    kept.user.clear();
    kept.calendar = QUrl();
    kept.calendarName.clear();
  } else {
    const std::optional<QUrl> server = TypedServer();
    if (!server) return false;
    if (user_->text().trimmed().isEmpty()) {
      ShowStatus("Give the user name.");
      user_->setFocus();
      return false;
    }
    kept.server = WithoutUserInfo(*server);
    kept.user = user_->text().trimmed();
    const QListWidgetItem* chosen = calendars_->currentItem();
    // An account may be kept without a calendar: the address is then empty and the journal flag is
    // true. Finish asks for a selected calendar only for Sync now.
    kept.calendar = chosen ? chosen->data(kUrlRole).toUrl() : QUrl();
    kept.calendarTakesJournals = chosen ? chosen->data(kJournalsRole).toBool() : true;
    kept.calendarName = chosen ? chosen->data(kNameRole).toString() : QString();
  }
  // The two failures are told apart because they call for different messages; either way the
  // dialog stays open.
  const AccountKept outcome = KeepAccount(settings_, kept, password_->text());
  if (outcome.failure == AccountKept::Failure::Secret) {
    platform::MessageBox(this,
                         "The password cannot be kept in the desktop's secret store: " +
                             Utf8(outcome.error) + "\n\nThe account was not saved.",
                         "Sync", platform::MessageIcon::Exclamation);
    return false;
  }
  if (outcome.failure == AccountKept::Failure::Settings) {
    platform::MessageBox(this, "The sync account could not be saved in the settings.", "Sync",
                         platform::MessageIcon::Exclamation);
    return false;
  }
  // Reached only after the account was kept, which is what Settings() promises once the dialog is
  // accepted.
  settings_ = kept;
  return true;
}

void TSyncDialog::Finish(bool syncNow) {
  if (syncNow && calendars_->currentItem() == nullptr) {
    ShowStatus("Choose the calendar to sync with first: Find calendars lists them.");
    return;
  }
  if (!Keep()) return;
  // Set before accept(), since RunSyncDialog reads it as soon as exec() returns.
  syncNow_ = syncNow;
  accept();
}

SyncDialogEnd RunSyncDialog(QWidget* parent) {
  const AccountSettings settings = LoadAccountSettings();
  QString password;
  QString note;
  // Without an account there is no secret to look up.
  if (settings.hasAccount()) {
    const SecretResult stored = SecretStore::Read(SecretNameOf(settings));
    // A password that is merely missing leaves the field empty without a note; only a failed read
    // is explained in the status line.
    if (stored.ok) {
      password = stored.password;
    } else if (!stored.missing) {
      note = "The password cannot be read from the desktop's secret store: " + stored.error;
    }
  }
  TSyncDialog dialog(settings, password, note, parent);
  SyncDialogEnd end;
  // After Cancel the result keeps its defaults: nothing kept, no sync asked for and an empty
  // password.
  if (dialog.exec() != QDialog::Accepted) return end;
  end.kept = true;
  end.syncNow = dialog.SyncNowAsked();
  end.password = dialog.Password();
  return end;
}
