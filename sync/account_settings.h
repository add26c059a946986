#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>

#include "sync/account.h"

namespace calsync {

// The sync account, kept with the program's other settings (QSettings,
// under the organisation and application of resources/app_names.h). The
// password is not among them: it lives in the secret store alone
// (SecretStore, under SecretAccountName(user, server)).
inline constexpr const char* kSyncGroup = "Sync";
inline constexpr const char* kServerKey = "Server";
inline constexpr const char* kUserKey = "User";
inline constexpr const char* kCalendarKey = "Calendar";
inline constexpr const char* kCalendarNameKey = "CalendarName";
inline constexpr const char* kJournalsKey = "CalendarTakesJournals";
inline constexpr const char* kIntervalKey = "IntervalMinutes";
inline constexpr const char* kTrustedKey = "TrustedCertificates";

// "Sync every N minutes while Vespria is open": off, 5, 15, 60.
inline constexpr std::array<int, 4> kSyncIntervalChoices = {0, 5, 15, 60};

struct AccountSettings {
  QUrl server;    // where discovery starts; never with a user part
  QString user;
  QUrl calendar;  // empty until one is chosen
  QString calendarName;  // as the server names it, for the dialog; may be empty
  bool calendarTakesJournals = true;  // diary days travel
  int intervalMinutes = 0;            // one of kSyncIntervalChoices
  QStringList trustedFingerprints;    // SHA-256, "AB:CD:..."

  // A server and a user: enough to ask for the password and find calendars.
  bool hasAccount() const { return server.isValid() && !server.isEmpty() && !user.isEmpty(); }
  friend bool operator==(const AccountSettings&, const AccountSettings&) = default;
};

// A stored value out of range reads as its default; a URL is read without
// any user part.
AccountSettings LoadAccountSettings();

// Writes them at once; false when the settings file could not be written.
bool SaveAccountSettings(const AccountSettings& settings);

// The account a sync runs with: the settings and the password the caller
// took from the secret store (or standard input).
Account AccountOf(const AccountSettings& settings, const QString& password);

// The secret store's name of the account's password.
QString SecretNameOf(const AccountSettings& settings);

}  // namespace calsync
