/*
 * Turns what was typed or discovered into account settings, and those into a sync ready to run.
 * ChooseCalendar, UseMadeCalendar and TrustFingerprint change the AccountSettings passed in,
 * KeepAccount writes them out with the password going to the secret store, and PlanSync derives
 * the paths and options from them. Nothing here shows a message: failures come back as values or
 * texts for the caller.
 */
#include "sync/sync_service.h"

#include <QRegularExpression>

#include "sync/dav_transport.h"
#include "sync/places_file.h"
#include "sync/rules/sync_state.h"
#include "sync/secrets/secret_store.h"

namespace calsync {

QString WithoutTypedUserInfo(const QString& typed) {
  // Everything between "//" and the last "@" before the path, whatever it holds.
  static const QRegularExpression userPart(QStringLiteral("^([^/?#]*//)[^/?#]*@"));
  return QString(typed).replace(userPart, QStringLiteral("\\1"));
}

AddressCheck CheckAddress(const QString& typed, const QUrl& base) {
  AddressCheck check;
  const QString trimmed = typed.trimmed();
  check.shown = WithoutTypedUserInfo(trimmed);
  if (trimmed.isEmpty()) {
    check.problem = AddressCheck::Problem::Empty;
    return check;
  }
  QUrl url(trimmed, QUrl::StrictMode);
  // Only a path with a leading "/" is resolved against base; a bare "home" stays relative and ends
  // as NotAnAddress.
  if (url.isRelative() && base.isValid() && trimmed.front() == '/') url = base.resolved(url);
  const QString scheme = url.scheme().toLower();
  // Tested before validity, and on the typed text as well as the parsed one, so a password in an
  // address QUrl cannot parse is still reported as UserInfo.
  if (check.shown != trimmed || !url.userInfo().isEmpty()) {
    check.problem = AddressCheck::Problem::UserInfo;
  } else if (!url.isValid() || url.isRelative() || url.host().isEmpty() ||
             (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
    check.problem = AddressCheck::Problem::NotAnAddress;
  } else if (const QString refusal = RefusalOfUrl(url); !refusal.isEmpty()) {
    check.problem = AddressCheck::Problem::Refused;
    check.refusal = refusal;
    check.shown = Shown(url);
  } else {
    check.url = url;
    check.shown = Shown(url);
  }
  return check;
}

bool SameCalendar(const QUrl& a, const QUrl& b) {
  return AsDirectory(a.path()) == AsDirectory(b.path());
}

CalendarChoice ChooseCalendar(const Discovery& found, AccountSettings& account) {
  CalendarChoice choice;
  const auto use = [&account](const CalendarInfo& calendar) {
    account.calendar = WithoutUserInfo(calendar.url);
    account.calendarName = calendar.displayName;
    account.calendarTakesJournals = calendar.takes(QStringLiteral("VJOURNAL"));
  };
  // A calendar already given is matched or reported as NotFound, leaving the account as it was; it
  // is never swapped for another, even if just one was found.
  if (!account.calendar.isEmpty()) {
    for (const CalendarInfo& calendar : found.calendars) {
      if (SameCalendar(calendar.url, account.calendar)) {
        use(calendar);
        return choice;
      }
    }
    choice.outcome = CalendarChoice::Outcome::NotFound;
    return choice;
  }
  if (found.calendars.size() == 1) {
    use(found.calendars.front());
  } else {
    choice.outcome = found.calendars.empty() ? CalendarChoice::Outcome::NoneThere
                                             : CalendarChoice::Outcome::Several;
  }
  return choice;
}

void UseMadeCalendar(const QUrl& made, AccountSettings& account) {
  account.calendar = WithoutUserInfo(made);
  account.calendarName = QStringLiteral("Vespria");
  account.calendarTakesJournals = true;
}

AccountKept KeepAccount(const AccountSettings& before, const AccountSettings& after,
                        const std::optional<QString>& password) {
  AccountKept kept;
  // The new password goes first: if the store fails, the return comes before the old password or
  // the settings are touched.
  if (after.hasAccount() && password) {
    const SecretResult written = SecretStore::Write(SecretNameOf(after), *password);
    if (!written.ok) {
      kept.failure = AccountKept::Failure::Secret;
      kept.error = written.error;
      return kept;
    }
  }
  // With an unchanged name the removal must be skipped, or it would delete the password just
  // written.
  if (before.hasAccount() && (!after.hasAccount() || SecretNameOf(before) != SecretNameOf(after))) {
    (void)SecretStore::Remove(SecretNameOf(before));
  }
  if (!SaveAccountSettings(after)) kept.failure = AccountKept::Failure::Settings;
  return kept;
}

bool TrustFingerprint(const QString& typed, AccountSettings& account) {
  QString hex = typed.trimmed().toUpper();
  if (hex.startsWith(QLatin1String("SHA256:"))) hex = hex.mid(7);
  hex.remove(':');
  static const QRegularExpression digits(QStringLiteral("^[0-9A-F]{64}$"));
  if (!digits.match(hex).hasMatch()) return false;
  QString fingerprint;
  for (int i = 0; i < hex.size(); i += 2) {
    if (i > 0) fingerprint += ':';
    fingerprint += hex.mid(i, 2);
  }
  // Stored as 32 upper-case pairs joined by colons, so "ab12..." and "AB:12:..." give the same
  // entry and the second is not added again.
  if (!account.trustedFingerprints.contains(fingerprint))
    account.trustedFingerprints.append(fingerprint);
  return true;
}

PlannedSync PlanSync(const AccountSettings& settings, const QString& password,
                     const std::string& dataDirectory) {
  PlannedSync plan;
  plan.account = AccountOf(settings, password);
  const std::string key = AccountKey(plan.account).toStdString();
  plan.statePath = SyncStatePath(dataDirectory, key);
  plan.placesPath = PlacesPath(dataDirectory, key);
  plan.prepared = PrepareFilesSync(plan.statePath, plan.placesPath);
  // Options not set here keep their defaults; allowMassDeletion stays false unless the caller sets
  // it after the user agrees.
  plan.options.collection = plan.account.calendar;
  plan.options.statePath = plan.statePath;
  plan.options.takesJournals = settings.calendarTakesJournals;
  return plan;
}

QString CalendarShown(const AccountSettings& account) {
  if (!account.calendarName.isEmpty()) return "\"" + account.calendarName + "\"";
  return WithoutUserInfo(account.calendar).toDisplayString();
}

std::string GuardText(const DeletionGuard& guard, const AccountSettings& account) {
  // Meant for a tripped guard, where the engine ends the run before carrying out any action; that
  // is why the text can say nothing was deleted.
  const std::string where = guard.onServer ? "on the server" : "here, in this computer's calendar";
  return "The sync with the calendar " + CalendarShown(account).toStdString() + " would delete " +
         std::to_string(guard.wouldDelete) + " of the " + std::to_string(guard.had) +
         " notes, repeats and diary days " + where +
         ". That is most of them, so nothing was deleted";
}

}  // namespace calsync
