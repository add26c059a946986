#include "cli/sync_command.h"

#include <QEventLoop>
#include <QString>
#include <QUrl>
#include <optional>

#include "cli/data_in_use.h"
#include "exchange/local_time.h"
#include "storage/data_directory_lock.h"
#include "sync/account_settings.h"
#include "sync/await.h"
#include "sync/caldav_client.h"
#include "sync/conflict_text.h"
#include "sync/files_local_side.h"
#include "sync/places_file.h"
#include "sync/rules/sync_state.h"
#include "sync/secrets/secret_store.h"
#include "sync/sync_engine.h"

namespace cli {

using namespace calsync;

namespace {

constexpr const char* kSetUp =
    "Set up the account with: vespria --sync --server URL --user NAME --password-stdin\n"
    "(the password on standard input).\n";

CommandOutcome Fail(int status, const std::string& error) {
  CommandOutcome outcome;
  outcome.status = status;
  outcome.error = "vespria: " + error + "\n";
  return outcome;
}

std::string Text(const QString& text) { return text.toStdString(); }

// An address as typed: an absolute http(s) URL, or for --calendar also a
// path on the server. A user part is refused: the password must not travel
// in an address, and the user name has --user.
std::optional<QUrl> ReadUrl(const std::string& typed, const QUrl& base, std::string& error,
                            const char* option) {
  QUrl url(QString::fromStdString(typed), QUrl::StrictMode);
  if (url.isRelative() && base.isValid() && !typed.empty() && typed.front() == '/') {
    url = base.resolved(url);
  }
  if (!url.isValid() || url.isRelative() || url.host().isEmpty()) {
    error = std::string(option) + " wants an address such as https://example.org/dav/, not " + typed;
    return std::nullopt;
  }
  if (!url.userInfo().isEmpty()) {
    error = std::string(option) +
            ": give the user name with --user and the password on standard input, never in the address";
    return std::nullopt;
  }
  if (const QString refusal = RefusalOfUrl(url); !refusal.isEmpty()) {
    error = std::string(option) + " " + Text(WithoutUserInfo(url).toDisplayString()) + ": " + Text(refusal);
    return std::nullopt;
  }
  return url;
}

// The first line of input, without its line end; none when input ends at once.
std::optional<QString> ReadPassword(std::istream& input) {
  std::string line;
  if (!std::getline(input, line) && line.empty()) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

using calsync::Await;

std::string Failure(const SyncError& error) {
  std::string text = Text(error.text);
  if (error.kind == ErrorKind::WrongPassword) {
    text += ".\nGive the password again: vespria --sync --password-stdin";
  } else if (error.kind == ErrorKind::Certificate) {
    text += ".\nThe certificate can be trusted by its fingerprint in File, Sync... of the window";
  }
  return text;
}

}  // namespace

CommandOutcome RunSync(const std::string& dataDirectory, const SyncArguments& arguments,
                       int minuteStep, std::istream& input) {
  // The account: the settings', or the one given.
  AccountSettings account = LoadAccountSettings();
  const bool newAccount = !arguments.server.empty() || !arguments.user.empty();
  const bool setUp = newAccount || arguments.passwordStdin || !arguments.calendar.empty();
  if (newAccount) {
    if (arguments.server.empty() || arguments.user.empty() || !arguments.passwordStdin) {
      return Fail(kExitBadArguments,
                  "an account takes --server URL, --user NAME and --password-stdin together.\n" + std::string(kSetUp));
    }
    std::string error;
    const std::optional<QUrl> server = ReadUrl(arguments.server, {}, error, "--server");
    if (!server) return Fail(kExitBadArguments, error);
    AccountSettings given;
    given.server = *server;
    given.user = QString::fromStdString(arguments.user);
    given.intervalMinutes = account.intervalMinutes;
    if (given.server == account.server) given.trustedFingerprints = account.trustedFingerprints;
    account = given;
  } else if (!account.hasAccount()) {
    return Fail(kExitBadArguments, "there is no sync account yet.\n" + std::string(kSetUp));
  } else if (const QString refusal = RefusalOfUrl(account.server); !refusal.isEmpty()) {
    return Fail(kExitBadArguments, "the account's server " + Text(account.server.toDisplayString()) +
                                       ": " + Text(refusal));
  }
  if (!arguments.calendar.empty()) {
    std::string error;
    const std::optional<QUrl> calendar = ReadUrl(arguments.calendar, account.server, error, "--calendar");
    if (!calendar) return Fail(kExitBadArguments, error);
    account.calendar = *calendar;
  } else if (newAccount) {
    account.calendar = QUrl();
  }

  const storage::DataDirectoryLock lock(dataDirectory);
  if (const std::optional<std::string> refusal = LockRefusal(
          lock, {"nothing was synced", "another import or sync", "Close the window and sync again."})) {
    return Fail(kExitFailed, *refusal);
  }

  // The password: from input when given, else from the secret store.
  const QString secretName = SecretNameOf(account);
  QString password;
  if (arguments.passwordStdin) {
    const std::optional<QString> typed = ReadPassword(input);
    if (!typed) return Fail(kExitBadArguments, "--password-stdin: no password came on standard input.");
    password = *typed;
  } else {
    const SecretResult stored = SecretStore::Read(secretName);
    if (stored.missing) {
      return Fail(kExitFailed, "the desktop's secret store holds no password for " + Text(secretName) +
                                   ".\nGive it again: vespria --sync --password-stdin");
    }
    if (!stored.ok) {
      return Fail(kExitFailed, "the password cannot be read from the desktop's secret store: " +
                                   Text(stored.error) + ". Nothing was synced.");
    }
    password = stored.password;
  }

  CalDavClient client(AccountOf(account, password));
  std::string notices;
  if (setUp) {
    // The server is asked first: a wrong password or address saves nothing.
    const Discovery found =
        Await<Discovery>([&](auto done) { client.discover(std::move(done)); });
    if (!found.error.ok()) {
      return Fail(kExitFailed, "nothing was synced and the account was not saved: " + Failure(found.error) + ".");
    }
    if (account.calendar.isEmpty()) {
      if (found.calendars.size() > 1) {
        CommandOutcome outcome;
        outcome.status = kExitBadArguments;
        outcome.error = "vespria: " + Text(account.user) + " has several calendars on the server; "
                        "choose one with --calendar URL:\n";
        for (const CalendarInfo& calendar : found.calendars) {
          const QString name = calendar.displayName.isEmpty() ? QStringLiteral("(no name)") : calendar.displayName;
          outcome.error += "  " + Text(name) + "  " + Text(WithoutUserInfo(calendar.url).toDisplayString()) + "\n";
        }
        return outcome;
      }
      if (found.calendars.size() == 1) {
        account.calendar = found.calendars.front().url;
        account.calendarName = found.calendars.front().displayName;
        account.calendarTakesJournals = found.calendars.front().takes(QStringLiteral("VJOURNAL"));
      } else {
        const Made made = Await<Made>(
            [&](auto done) { client.makeCalendar(found.home, QStringLiteral("Vespria"), std::move(done)); });
        if (!made.error.ok()) {
          return Fail(kExitFailed, "the server has no calendar for " + Text(account.user) +
                                       ", and a \"Vespria\" one could not be made: " + Failure(made.error) + ".");
        }
        account.calendar = made.url;
        account.calendarName = QStringLiteral("Vespria");
        account.calendarTakesJournals = true;
        notices += "Made the calendar \"Vespria\" at " + Text(WithoutUserInfo(made.url).toDisplayString()) + ".\n";
      }
    } else {
      account.calendarTakesJournals = true;
      account.calendarName.clear();
      for (const CalendarInfo& calendar : found.calendars) {
        if (AsDirectory(calendar.url.path()) == AsDirectory(account.calendar.path())) {
          account.calendarName = calendar.displayName;
          account.calendarTakesJournals = calendar.takes(QStringLiteral("VJOURNAL"));
        }
      }
    }
    if (arguments.passwordStdin) {
      const SecretResult kept = SecretStore::Write(secretName, password);
      if (!kept.ok) {
        return Fail(kExitFailed, "the password cannot be kept in the desktop's secret store: " +
                                     Text(kept.error) + ". The account was not saved and nothing was synced.");
      }
    }
    if (!SaveAccountSettings(account)) {
      return Fail(kExitFailed, "the account cannot be saved in the settings. Nothing was synced.");
    }
  }
  if (account.calendar.isEmpty()) {
    return Fail(kExitBadArguments, "the account has no calendar chosen yet: give --calendar URL.");
  }
  const Account chosen = AccountOf(account, password);

  const std::string key = Text(AccountKey(chosen));
  const std::string statePath = SyncStatePath(dataDirectory, key);
  const std::string placesPath = PlacesPath(dataDirectory, key);
  const PreparedSync prepared = PrepareFilesSync(statePath, placesPath);
  if (!prepared.error.empty()) return Fail(kExitFailed, "nothing was synced: " + prepared.error + ".");
  if (!prepared.notice.empty()) notices += "Note: " + prepared.notice + ".\n";

  // A state that was there and could not be used is told; a first sync is not.
  const bool hadState = LoadSyncState(statePath).status != StateLoad::Missing;
  FilesLocalSide side(dataDirectory, placesPath, minuteStep);
  SyncOptions options;
  options.collection = chosen.calendar;
  options.statePath = statePath;
  options.takesJournals = account.calendarTakesJournals;
  const SyncReport report = calsync::RunSync(client, side, options);

  CommandOutcome outcome;
  outcome.output = notices + "Sync with " + Text(WithoutUserInfo(chosen.calendar).toDisplayString()) + ": " +
                   report.summary() + ".\n";
  if (report.rebuilt && hadState && report.ok()) {
    outcome.output += "Both sides were matched by UID (" + report.rebuildReason + ").\n";
  }
  if (!side.conflicts().empty()) {
    const exchange::LocalZone zone;
    outcome.output += "Changed on both sides; nothing was written for them on either side:\n";
    for (const ConflictItem& conflict : side.conflicts()) {
      outcome.output += "  " + ConflictLine(conflict, zone) + "\n";
    }
    outcome.output += "Change or delete each of them on one side, then sync again.\n";
    outcome.status = kExitConflicts;
  }
  if (!report.problems.empty()) {
    outcome.error += "vespria: left alone this time:\n";
    for (const std::string& problem : report.problems) outcome.error += "  " + problem + "\n";
    outcome.status = kExitFailed;
  }
  if (!report.ok()) {
    outcome.error += "vespria: the sync stopped: " + Failure(report.error) + ".\n";
    if (report.error.kind == ErrorKind::WrongPassword) outcome.output.clear();
    outcome.status = kExitFailed;
  }
  return outcome;
}

}  // namespace cli
