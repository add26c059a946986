#pragma once
#include <istream>
#include <string>

#include "cli/exchange_command.h"

namespace cli {

// `vespria --sync` exits with this when items changed on both sides were
// left as they were on both (the output lists them).
inline constexpr int kExitConflicts = 3;

// The options of --sync as typed; empty when not given.
struct SyncArguments {
  std::string server;    // --server URL: where discovery starts
  std::string user;      // --user NAME
  std::string calendar;  // --calendar URL: the calendar to use
  bool passwordStdin = false;  // --password-stdin: the password is the first line of input
  bool allowDeletions = false;  // --allow-deletions: the sync may delete most of a side
  std::string keep;             // --keep mine|theirs: how items changed on both sides are settled
  std::string item;  // --item "YYYY-MM-DD[ TIME]": only the conflicts on that day (and time)
  std::string trustFingerprint;  // --trust-fingerprint SHA256: a certificate to trust
};

// --sync: one sync of the data directory with the account's calendar,
// holding the data directory's lock for its whole run. The first time (or
// to change the account) the server, the user and the password (on input,
// never an argument) are given: the server is asked for the user's
// calendars (the only one is used, a "Vespria" one is made where there is
// none, several are listed for --calendar), then the password goes to the
// desktop's secret store and the account to the settings, so a later bare
// --sync needs neither. A sync that would delete most of a side deletes
// nothing and fails until --allow-deletions is given. --keep settles the
// items changed on both sides (all, or those --item names) and syncs again.
// Exit statuses: 0 done, 1 failed (saying why), 2 a bad argument (or
// several calendars to choose from), 3 conflicts left.
CommandOutcome RunSync(const std::string& dataDirectory, const SyncArguments& arguments,
                       int minuteStep, std::istream& input);

}  // namespace cli
