#pragma once
#include <QString>
#include <istream>
#include <optional>
#include <string>

#include "calendar/date.h"
#include "cli/sync_command.h"
#include "sync/account_settings.h"
#include "sync/caldav_client.h"
#include "sync/conflict_settling.h"

// The steps of `vespria --sync` before the sync itself: the arguments, the
// account, its password and its set-up on the server. Each gives the
// outcome that ends the command, or none to go on.
namespace cli {

// What a --sync carries from step to step.
struct SyncRun {
  calsync::AccountSettings saved;    // as the settings kept it
  calsync::AccountSettings account;  // the one this sync uses
  bool newAccount = false;           // --server and --user given
  bool setUp = false;                // the account is asked of the server and saved
  QString password;
  std::string notices;  // for standard output
};

// --keep and --item as read.
struct KeepChoice {
  calsync::Keep keep = calsync::Keep::Here;
  std::optional<calendar::Date> day;        // --item's day; none: every conflict
  std::optional<std::pair<int, int>> time;  // --item's hour and minute
};

CommandOutcome Fail(int status, const std::string& error);

// A failure in the user's words, with what to type about it where that helps.
std::string FailureText(const calsync::SyncError& error, const SyncRun& run);

std::optional<CommandOutcome> ReadKeepChoice(const SyncArguments& arguments,
                                             std::optional<KeepChoice>& choice);
std::optional<CommandOutcome> TakeAccount(const SyncArguments& arguments, SyncRun& run);
std::optional<CommandOutcome> TakePassword(const SyncArguments& arguments, std::istream& input,
                                           SyncRun& run);
// The first time, or when the account changes: asks the server for the
// user's calendars, chooses one (or makes "Vespria"), then keeps the
// password and the account. A wrong password or address saves nothing.
std::optional<CommandOutcome> SetUpAccount(const SyncArguments& arguments,
                                           calsync::CalDavClient& client, SyncRun& run);

}  // namespace cli
