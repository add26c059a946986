/*
 * Carries the sync account between QSettings and AccountSettings, and on to the Account a sync
 * runs with. URLs lose their user part on load, on save and on conversion, so a password typed
 * into an address is not written to the settings. The real password joins only in AccountOf, and
 * the secret's name is built from the stripped server, so it stays the same whether or not the
 * address carried a user.
 */
#include "sync/account_settings.h"

#include <QSettings>
#include <algorithm>

#include "sync/secrets/secret_store.h"

namespace calsync {

AccountSettings LoadAccountSettings() {
  const AccountSettings defaults;
  QSettings settings;
  settings.beginGroup(kSyncGroup);
  AccountSettings loaded;
  loaded.server = WithoutUserInfo(QUrl(settings.value(kServerKey).toString()));
  loaded.user = settings.value(kUserKey).toString();
  loaded.calendar = WithoutUserInfo(QUrl(settings.value(kCalendarKey).toString()));
  loaded.calendarName = settings.value(kCalendarNameKey).toString();
  loaded.calendarTakesJournals = settings.value(kJournalsKey, defaults.calendarTakesJournals).toBool();
  bool ok = false;
  const int interval = settings.value(kIntervalKey, defaults.intervalMinutes).toInt(&ok);
  // toInt gives 0 for text it cannot parse, and 0 is itself a choice, so ok is needed too. A
  // stored 7 parses but is not a choice, and gives the default.
  const bool known = std::find(kSyncIntervalChoices.begin(), kSyncIntervalChoices.end(), interval) !=
                     kSyncIntervalChoices.end();
  loaded.intervalMinutes = ok && known ? interval : defaults.intervalMinutes;
  loaded.trustedFingerprints = settings.value(kTrustedKey).toStringList();
  return loaded;
}

bool SaveAccountSettings(const AccountSettings& account) {
  QSettings settings;
  settings.beginGroup(kSyncGroup);
  settings.setValue(kServerKey, WithoutUserInfo(account.server).toString());
  settings.setValue(kUserKey, account.user);
  settings.setValue(kCalendarKey, WithoutUserInfo(account.calendar).toString());
  // Removing the key, rather than skipping the write, keeps a former calendar's name from being
  // loaded again.
  if (account.calendarName.isEmpty()) {
    settings.remove(kCalendarNameKey);
  } else {
    settings.setValue(kCalendarNameKey, account.calendarName);
  }
  settings.setValue(kJournalsKey, account.calendarTakesJournals);
  settings.setValue(kIntervalKey, account.intervalMinutes);
  if (account.trustedFingerprints.isEmpty()) {
    settings.remove(kTrustedKey);
  } else {
    settings.setValue(kTrustedKey, account.trustedFingerprints);
  }
  settings.endGroup();
  // QSettings may put off writing; without sync the status could not yet tell of a failed write.
  settings.sync();
  return settings.status() == QSettings::NoError;
}

Account AccountOf(const AccountSettings& settings, const QString& password) {
  Account account;
  account.server = WithoutUserInfo(settings.server);
  account.user = settings.user;
  account.password = password;
  account.calendar = WithoutUserInfo(settings.calendar);
  for (const QString& fingerprint : settings.trustedFingerprints) {
    account.trustedFingerprints.insert(fingerprint);
  }
  return account;
}

QString SecretNameOf(const AccountSettings& settings) {
  return SecretAccountName(settings.user, WithoutUserInfo(settings.server).toString());
}

}  // namespace calsync
