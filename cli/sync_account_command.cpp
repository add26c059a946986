/*
 * Turns the typed --sync options, the saved account and a password into a filled SyncRun, or into
 * the outcome that ends the command. The steps share that run: TakeAccount sets the account and
 * the flags, TakePassword needs the account to find its secret, and SetUpAccount needs both, along
 * with a client built from them. They therefore have to be called in that order. ReadKeepChoice
 * stands apart and touches no run. The account and password are handed over for keeping only at
 * the end of SetUpAccount, once the server has answered and a calendar is settled.
 */
#include "cli/sync_account_command.h"

#include <QUrl>
#include <cstdio>

#include "notes/note_time.h"
#include "sync/await.h"
#include "sync/secrets/secret_store.h"
#include "sync/sync_service.h"

namespace cli {

using namespace calsync;

namespace {

constexpr const char* kSetUp =
    "Set up the account with: vespria --sync --server URL --user NAME --password-stdin\n"
    "(the password on standard input).\n";

std::string Text(const QString& text) {
  return text.toStdString();
}

// The command that gives this account's password again: a saved account
// needs only the password, a new one its server and user too.
std::string PasswordCommand(const SyncRun& run) {
  if (!run.newAccount) return "vespria --sync --password-stdin";
  // The address goes through WithoutUserInfo before it is printed, and the password appears only
  // as the option that asks for it.
  return "vespria --sync --server " + Text(WithoutUserInfo(run.account.server).toDisplayString()) +
         " --user " + Text(run.account.user) + " --password-stdin";
}

// The UserInfo case leaves the typed address out of its message, since a password may be part of
// it. The other cases quote the form the check gives for showing.
std::string AddressRefusal(const AddressCheck& check, const char* option) {
  const std::string name(option);
  switch (check.problem) {
    case AddressCheck::Problem::UserInfo:
      return name +
             ": give the user name with --user and the password on standard input, never in the "
             "address";
    case AddressCheck::Problem::Refused:
      return name + " " + Text(check.shown) + ": " + Text(check.refusal);
    default:
      return name + " wants an address such as https://example.org/dav/, not " + Text(check.shown);
  }
}

// Sets error only when it returns no URL, so callers test the result and not the string.
std::optional<QUrl> ReadUrl(const std::string& typed, const QUrl& base, const char* option,
                            std::string& error) {
  const AddressCheck check = CheckAddress(QString::fromStdString(typed), base);
  if (check.ok()) return check.url;
  error = AddressRefusal(check, option);
  return std::nullopt;
}

// The first line of input, without its line end; none when input ends at once.
std::optional<QString> ReadPassword(std::istream& input) {
  std::string line;
  // A last line without a newline still counts, and a blank line gives an empty password. Only
  // input that ends before a single character gives none.
  if (!std::getline(input, line) && line.empty()) return std::nullopt;
  // Input with CRLF line ends leaves a carriage return that would otherwise become part of the
  // password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

// --item "2027-01-05 9:30 AM" (any time the note dialog reads), or a day alone.
bool ReadItem(const std::string& typed, KeepChoice& choice) {
  // Only the first blank splits, so "2027-01-05 9:30 AM" gives the day "2027-01-05" and the time
  // "9:30 AM". With no blank, substr takes the whole text as the day.
  const std::size_t blank = typed.find(' ');
  const std::string day = typed.substr(0, blank);
  int year = 0, month = 0, dayOfMonth = 0;
  char rest = 0;
  // The final %c is there to catch leftovers: "2027-01-05x" converts four fields and "2027-01"
  // two, and both are refused because exactly three are wanted.
  if (std::sscanf(day.c_str(), "%4d-%2d-%2d%c", &year, &month, &dayOfMonth, &rest) != 3)
    return false;
  const calendar::Date date{year, month, dayOfMonth};
  // The scan limits the number of digits, not their values, so a month of 13 gets this far.
  if (!date.IsValid()) return false;
  // The day is stored before the time is read, so a bad time leaves choice half filled.
  // ReadKeepChoice passes a local object and drops it on failure.
  choice.day = date;
  if (blank == std::string::npos) return true;
  notes::TimeOfDay time{};
  if (!notes::ReadTimeField(typed.substr(blank + 1), time)) return false;
  choice.time = std::make_pair(time.hour, time.minute);
  return true;
}

// Always holds an outcome; the optional type lets SetUpAccount return it directly. It serves both
// when there are several calendars to pick from and when the wanted one is not among them, and
// ends with the bad-argument status because the user has to name one.
std::optional<CommandOutcome> Several(const Discovery& found, const std::string& why) {
  CommandOutcome outcome;
  outcome.status = kExitBadArguments;
  outcome.error = "vespria: " + why + "; choose one with --calendar URL:\n";
  for (const CalendarInfo& calendar : found.calendars) {
    const QString name =
        calendar.displayName.isEmpty() ? QStringLiteral("(no name)") : calendar.displayName;
    outcome.error +=
        "  " + Text(name) + "  " + Text(WithoutUserInfo(calendar.url).toDisplayString()) + "\n";
  }
  return outcome;
}

}  // namespace

// Adds the program's name in front and the line end behind, so callers pass the bare message.
CommandOutcome Fail(int status, const std::string& error) {
  CommandOutcome outcome;
  outcome.status = status;
  outcome.error = "vespria: " + error + "\n";
  return outcome;
}

// The text ends without a full stop, which the callers in the sync commands add. Kinds other than
// a wrong password or a certificate with a known fingerprint get the error's own text alone.
std::string FailureText(const SyncError& error, const SyncRun& run) {
  std::string text = Text(error.text);
  if (error.kind == ErrorKind::WrongPassword) {
    text += ".\nGive the password again: " + PasswordCommand(run);
  } else if (error.kind == ErrorKind::Certificate && !error.certificateFingerprint.isEmpty()) {
    const std::string fingerprint = Text(error.certificateFingerprint);
    // A new account has not been saved at this point, so its command has to repeat the server,
    // user and password options. For a saved account the fingerprint option alone is enough.
    text += ".\nIts SHA-256 fingerprint is " + fingerprint +
            ".\nIf it is your server's own certificate, trust it with: " +
            (run.newAccount ? PasswordCommand(run) : std::string("vespria --sync")) +
            " --trust-fingerprint " + fingerprint;
  }
  return text;
}

// An empty return means go on, whether or not --keep was given; choice tells the two apart. It is
// assigned only after both options have been read without error, so a refusal leaves it as it was.
std::optional<CommandOutcome> ReadKeepChoice(const SyncArguments& arguments,
                                             std::optional<KeepChoice>& choice) {
  if (arguments.keep.empty()) {
    if (!arguments.item.empty())
      return Fail(kExitBadArguments, "--item goes with --keep mine or --keep theirs.");
    return std::nullopt;
  }
  KeepChoice read;
  if (arguments.keep == "mine") {
    read.keep = Keep::Here;
  } else if (arguments.keep == "theirs") {
    read.keep = Keep::Server;
  } else {
    return Fail(kExitBadArguments,
                "--keep wants mine (this computer's version) or theirs (the server's), not " +
                    arguments.keep + ".");
  }
  if (!arguments.item.empty() && !ReadItem(arguments.item, read)) {
    return Fail(kExitBadArguments,
                "--item wants a day and a time such as \"2027-01-05 9:30 AM\", or a day "
                "alone, not " +
                    arguments.item + ".");
  }
  choice = read;
  return std::nullopt;
}

// Settles which account this run uses, changing only run. Nothing is saved here and the server is
// not asked.
std::optional<CommandOutcome> TakeAccount(const SyncArguments& arguments, SyncRun& run) {
  run.saved = LoadAccountSettings();
  run.account = run.saved;
  // Either option alone marks the account as new, so half a pair is refused below instead of being
  // mixed with the saved account.
  run.newAccount = !arguments.server.empty() || !arguments.user.empty();
  // Each of these options alters the account or its password, so the result is tried on the server
  // and kept. A bare --sync leaves setUp false and makes SetUpAccount return at once.
  run.setUp = run.newAccount || arguments.passwordStdin || !arguments.calendar.empty() ||
              !arguments.trustFingerprint.empty();
  std::string error;
  if (run.newAccount) {
    if (arguments.server.empty() || arguments.user.empty() || !arguments.passwordStdin) {
      return Fail(kExitBadArguments,
                  "an account takes --server URL, --user NAME and --password-stdin together.\n" +
                      std::string(kSetUp));
    }
    const std::optional<QUrl> server = ReadUrl(arguments.server, {}, "--server", error);
    if (!server) return Fail(kExitBadArguments, error);
    AccountSettings given;
    given.server = *server;
    given.user = QString::fromStdString(arguments.user);
    given.intervalMinutes = run.saved.intervalMinutes;
    // The new account starts from defaults and takes over only the interval. Trust in a
    // certificate carries over only while the server address is equal, so it does not spread to
    // another server.
    if (given.server == run.saved.server) given.trustedFingerprints = run.saved.trustedFingerprints;
    run.account = given;
  } else if (!run.saved.hasAccount()) {
    return Fail(kExitBadArguments, "there is no sync account yet.\n" + std::string(kSetUp));
  } else if (const QString refusal = RefusalOfUrl(run.saved.server); !refusal.isEmpty()) {
    return Fail(kExitBadArguments, "the account's server " +
                                       Text(WithoutUserInfo(run.saved.server).toDisplayString()) +
                                       ": " + Text(refusal));
  }
  // This writes into run.account, so it must come after the branches above have settled which
  // account that is.
  if (!arguments.trustFingerprint.empty() &&
      !TrustFingerprint(QString::fromStdString(arguments.trustFingerprint), run.account)) {
    return Fail(kExitBadArguments,
                "--trust-fingerprint wants the certificate's SHA-256 fingerprint, 64 hex "
                "digits (with or without colons), as the refusal shows it.");
  }
  if (!arguments.calendar.empty()) {
    // The account's server is the base for this address, which is another reason the server is
    // settled first.
    const std::optional<QUrl> calendar =
        ReadUrl(arguments.calendar, run.account.server, "--calendar", error);
    if (!calendar) return Fail(kExitBadArguments, error);
    run.account.calendar = *calendar;
  } else if (run.newAccount) {
    // With no --calendar, a new account leaves the choice to SetUpAccount, while a saved account
    // keeps the calendar it has.
    run.account.calendar = QUrl();
  }
  return std::nullopt;
}

// A typed password wins, and the secret store is then not read at all. Otherwise the lookup name
// comes from run.account, so TakeAccount must have run.
std::optional<CommandOutcome> TakePassword(const SyncArguments& arguments, std::istream& input,
                                           SyncRun& run) {
  if (arguments.passwordStdin) {
    const std::optional<QString> typed = ReadPassword(input);
    if (!typed)
      return Fail(kExitBadArguments, "--password-stdin: no password came on standard input.");
    run.password = *typed;
    return std::nullopt;
  }
  const QString secretName = SecretNameOf(run.account);
  const SecretResult stored = SecretStore::Read(secretName);
  // Tested before ok so that an absent password is answered with the command that supplies it,
  // while other failures show the store's own error.
  if (stored.missing) {
    return Fail(kExitFailed, "the desktop's secret store holds no password for " +
                                 Text(secretName) + ".\nGive it again: " + PasswordCommand(run));
  }
  if (!stored.ok) {
    return Fail(kExitFailed, "the password cannot be read from the desktop's secret store: " +
                                 Text(stored.error) + ". Nothing was synced.");
  }
  run.password = stored.password;
  return std::nullopt;
}

// Returns an outcome on any failure, and none both when no set-up was needed and when it
// succeeded. A calendar made here reaches run.account through UseMadeCalendar.
std::optional<CommandOutcome> SetUpAccount(const SyncArguments& arguments, CalDavClient& client,
                                           SyncRun& run) {
  if (!run.setUp) return std::nullopt;
  // Await turns the client's callback call into a plain return value, so the steps can be written
  // one after another.
  const Discovery found = Await<Discovery>([&](auto done) { client.discover(std::move(done)); });
  if (!found.error.ok()) {
    return Fail(kExitFailed, "nothing was synced and the account was not saved: " +
                                 FailureText(found.error, run) + ".");
  }
  // Only the outcome is read from the choice; from here on the calendar is taken from run.account.
  switch (ChooseCalendar(found, run.account).outcome) {
    case CalendarChoice::Outcome::Chosen:
      break;
    case CalendarChoice::Outcome::Several:
      return Several(found, Text(run.account.user) + " has several calendars on the server");
    case CalendarChoice::Outcome::NotFound:
      return Several(found, "the server has no calendar at " +
                                Text(WithoutUserInfo(run.account.calendar).toDisplayString()) +
                                " for " + Text(run.account.user) + "; nothing was saved");
    case CalendarChoice::Outcome::NoneThere: {
      const Made made = Await<Made>([&](auto done) {
        client.makeCalendar(found.home, QStringLiteral("Vespria"), std::move(done));
      });
      if (!made.error.ok()) {
        return Fail(kExitFailed, "the server has no calendar for " + Text(run.account.user) +
                                     ", and a \"Vespria\" one could not be made: " +
                                     FailureText(made.error, run) + ".");
      }
      UseMadeCalendar(made.url, run.account);
      // The outcome that will be printed does not exist yet, so the notice waits in run until
      // SyncTheData puts it at the head of the output.
      run.notices += "Made the calendar \"Vespria\" at " +
                     Text(WithoutUserInfo(made.url).toDisplayString()) + ".\n";
      break;
    }
  }
  // Only a password typed in this run is handed over for keeping. One that TakePassword read from
  // the secret store is already there.
  const std::optional<QString> password =
      arguments.passwordStdin ? std::optional<QString>(run.password) : std::nullopt;
  const AccountKept kept = KeepAccount(run.saved, run.account, password);
  if (kept.failure == AccountKept::Failure::Secret) {
    return Fail(kExitFailed,
                "the password cannot be kept in the desktop's secret store: " + Text(kept.error) +
                    ". The account was not saved and nothing was synced.");
  }
  if (kept.failure == AccountKept::Failure::Settings) {
    return Fail(kExitFailed, "the account cannot be saved in the settings. Nothing was synced.");
  }
  return std::nullopt;
}

}  // namespace cli
