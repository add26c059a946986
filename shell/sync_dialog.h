#pragma once
#include <QDialog>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

#include "sync/account_settings.h"
#include "sync/caldav_client.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

// File, Sync...: the sync account. The server's address, the user name and
// the password; "Find calendars" asks the server for the user's calendars
// (and offers to make a "Vespria" one); the calendar to use; how often to
// sync while Vespria is open. OK keeps the account: the password in the
// desktop's secret store, never in the settings; "Sync now" keeps it and
// has the window sync at once. A plain Qt dialog: our templates have no
// lists to choose from that stay open.
class TSyncDialog : public QDialog {
  Q_OBJECT
 public:
  // password: as the secret store gives it, shown masked; passwordNote: why
  // it could not be read, or empty.
  TSyncDialog(const calsync::AccountSettings& settings, const QString& password,
              const QString& passwordNote, QWidget* parent);
  ~TSyncDialog() override;

  // The account as kept; valid once the dialog was accepted.
  const calsync::AccountSettings& Settings() const { return settings_; }
  QString Password() const;
  bool SyncNowAsked() const { return syncNow_; }

  // The controls' object names: their one home, for the window and tests.
  static constexpr const char* kServerField = "SyncServer";
  static constexpr const char* kUserField = "SyncUser";
  static constexpr const char* kPasswordField = "SyncPassword";
  static constexpr const char* kFindButton = "FindCalendars";
  static constexpr const char* kCalendarList = "SyncCalendars";
  static constexpr const char* kMakeButton = "MakeVespriaCalendar";
  static constexpr const char* kIntervalChoice = "SyncInterval";
  static constexpr const char* kSyncNowButton = "SyncNow";
  static constexpr const char* kStatusLine = "SyncDialogStatus";

 private:
  // The constructor's steps: the controls' names, the calendar kept from
  // the last time, the parts of the layout and what the fields do.
  void NameControls();
  void ListSavedCalendar();
  QLayout* AccountForm();
  QLayout* IntervalRow();
  QDialogButtonBox* Buttons();
  void ConnectAccount();
  // The typed address, or none with the reason shown.
  std::optional<QUrl> TypedServer();
  calsync::Account TypedAccount(const QUrl& server) const;
  void FindCalendars();
  void Found(const calsync::Discovery& discovery);
  void MakeCalendar();
  void Made(const calsync::Made& made);
  // A certificate that failed verification: shows its fingerprint and asks
  // whether to trust it. True when the user trusts it.
  bool AskTrust(const calsync::SyncError& error);
  void ListCalendar(const calsync::CalendarInfo& calendar, bool select);
  void ShowStatus(const QString& text);
  void SetBusy(bool busy);
  // Checks what was typed and keeps the account; false (with the reason
  // told) when it cannot be kept.
  bool Keep();
  void Finish(bool syncNow);

  calsync::AccountSettings settings_;
  QString storedPassword_;
  QLineEdit* server_;
  QLineEdit* user_;
  QLineEdit* password_;
  QPushButton* find_;
  QListWidget* calendars_;
  QPushButton* make_;
  QComboBox* interval_;
  QPushButton* syncNowButton_;
  QLabel* status_;
  std::unique_ptr<calsync::CalDavClient> client_;
  QUrl home_;  // where calendars are made, once discovery found it
  bool syncNow_ = false;
};

// Runs the dialog on the account the settings keep, with its password from
// the secret store.
struct SyncDialogEnd {
  bool kept = false;     // OK or Sync now: the account was kept
  bool syncNow = false;  // Sync now
  QString password;      // the password kept, so the window need not read it back
};
SyncDialogEnd RunSyncDialog(QWidget* parent);
