#pragma once
#include <QString>
#include <QUrl>
#include <optional>
#include <string>
#include <vector>

#include "sync/account_settings.h"
#include "sync/caldav_client.h"
#include "sync/files_local_side.h"
#include "sync/rules/deletion_guard.h"
#include "sync/sync_engine.h"

// The sync service: the rules the window and `vespria --sync` share, so
// each of them only shows. Qt Core, no widgets.
namespace calsync {

// A server address as typed, checked once for both callers.
struct AddressCheck {
  enum class Problem {
    None,
    Empty,         // nothing typed
    NotAnAddress,  // no absolute http(s) address with a host
    UserInfo,      // a user name or password in the address
    Refused,       // RefusalOfUrl: plain http to another machine, ...
  };
  Problem problem = Problem::None;
  QUrl url;         // valid when problem is None
  QString shown;    // what was typed, with any user part left out: safe to echo
  QString refusal;  // on Refused: why
  bool ok() const { return problem == Problem::None; }
};

// An absolute http or https address with a host and no user part that
// RefusalOfUrl lets through. base: for a calendar, a path on the server
// ("/dav/ann/home/") is taken relative to it.
AddressCheck CheckAddress(const QString& typed, const QUrl& base = {});

// What was typed, for a message: "scheme://user:password@" loses its user
// part even where the rest is no valid address.
QString WithoutTypedUserInfo(const QString& typed);

// How the calendar to sync with is chosen from what discovery found.
struct CalendarChoice {
  enum class Outcome {
    Chosen,     // account.calendar (and its name) set
    Several,    // none given and several found: the user chooses
    NoneThere,  // none given and none found: make a "Vespria" one
    NotFound,   // the one given is not among those found: nothing is saved
  };
  Outcome outcome = Outcome::Chosen;
};

// Whether two addresses name the same calendar: their paths as folders, so
// "/ann/home" and "/ann/home/" are one.
bool SameCalendar(const QUrl& a, const QUrl& b);

// Picks the calendar: the one given (account.calendar, matched by path),
// else the only one found. Sets the account's calendar, its name and
// whether it takes journals.
CalendarChoice ChooseCalendar(const Discovery& found, AccountSettings& account);

// Takes a calendar made on the server as the account's.
void UseMadeCalendar(const QUrl& made, AccountSettings& account);

// Keeps an account: the password (when given) in the secret store under the
// account's name, the rest in the settings. The old account's password is
// removed from the store when the account changed server or user or was
// given up (a server and user left empty), so no stale secret stays behind.
struct AccountKept {
  enum class Failure { None, Secret, Settings };
  Failure failure = Failure::None;
  QString error;  // the secret store's reason on Secret
  bool ok() const { return failure == Failure::None; }
};
AccountKept KeepAccount(const AccountSettings& before, const AccountSettings& after,
                        const std::optional<QString>& password);

// Trusts a refused certificate by its SHA-256 fingerprint ("AB:CD:...", in
// any case, with or without colons). False when the text is no fingerprint.
bool TrustFingerprint(const QString& typed, AccountSettings& account);

// Where one sync of the data directory with the account keeps its state and
// places, and the options it runs with.
struct PlannedSync {
  Account account;
  std::string statePath;
  std::string placesPath;
  PreparedSync prepared;  // error: the sync cannot run
  SyncOptions options;
};
PlannedSync PlanSync(const AccountSettings& settings, const QString& password,
                     const std::string& dataDirectory);

// The calendar as the user knows it: its name, else its address.
QString CalendarShown(const AccountSettings& account);

// "... would delete 22 of the 22 notes, repeats and diary days on the
// server", for the window's question and the command line's refusal.
std::string GuardText(const DeletionGuard& guard, const AccountSettings& account);

}  // namespace calsync
