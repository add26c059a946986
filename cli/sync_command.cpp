/*
 * Carries one --sync from typed options to printed text and exit status. RunSync goes through the
 * account steps, stopping at the first that returns an outcome, and then hands over to
 * SyncTheData. That plans and runs the sync, settles conflicts if --keep was given, and syncs
 * again when answers were passed on. TellReport and TellConflicts then add to one shared outcome;
 * their order matters, because TellConflicts changes the status only if nothing has failed before
 * it.
 */
#include "cli/sync_command.h"

#include <QString>
#include <QUrl>
#include <optional>

#include "calendar/other_calendars.h"
#include "cli/data_in_use.h"
#include "cli/sync_account_command.h"
#include "ical/local_time.h"
#include "storage/data_directory_lock.h"
#include "sync/await.h"
#include "sync/conflict_settling.h"
#include "sync/conflict_text.h"
#include "sync/files_local_side.h"
#include "sync/rules/sync_state.h"
#include "sync/sync_service.h"

namespace cli {

using namespace calsync;

namespace {

std::string Text(const QString& text) {
  return text.toStdString();
}

// One sync and what came of it.
struct Synced {
  SyncReport report;
  std::vector<ConflictItem> conflicts;
  int datesLeftOut = 0;  // notes on days the calendar does not have
};

// Builds a new local side for each sync, so conflicts and left-out dates belong to that sync
// alone. They are read after the sync has run, since it works through this object. The options are
// copied because the plan is used again for a second sync.
Synced SyncOnce(CalDavClient& client, const PlannedSync& plan, const std::string& dataDirectory,
                int minuteStep, bool allowDeletions) {
  FilesLocalSide side(dataDirectory, plan.placesPath, minuteStep);
  SyncOptions options = plan.options;
  options.allowMassDeletion = allowDeletions;
  Synced synced;
  // The qualifier is needed because cli has a RunSync of its own.
  synced.report = calsync::RunSync(client, side, options);
  synced.conflicts = side.conflicts();
  synced.datesLeftOut = side.datesLeftOut();
  return synced;
}

// Settles the conflicts --keep names; what could not be settled is told.
std::vector<std::string> Settle(CalDavClient& client, const PlannedSync& plan,
                                const std::string& dataDirectory, int minuteStep,
                                const KeepChoice& choice,
                                const std::vector<ConflictItem>& conflicts, int& settled) {
  const ical::LocalZone zone;
  std::vector<ConflictAnswer> answers;
  for (const ConflictItem& conflict : conflicts) {
    // Without --item there is no day, so each conflict gets an answer. With a day alone, the empty
    // time is passed on to the comparison.
    if (choice.day && !ConflictIsAt(conflict, *choice.day, choice.time, zone)) continue;
    answers.push_back(ConflictAnswer{conflict, choice.keep});
  }
  FilesLocalSide side(dataDirectory, plan.placesPath, minuteStep);
  std::map<std::string, std::string> now;
  std::string error;
  // On this return settled keeps the 0 the caller gave it, so no second sync follows.
  if (!side.items(now, error)) return {error};
  // The conflicts date from the finished sync, so the answers are checked against the items as
  // they are now before any is acted on.
  answers = AnswersStillValid(std::move(answers), now);
  // Counts the answers that passed the check. It has to be taken here, because the vector is moved
  // away below.
  settled = static_cast<int>(answers.size());
  return Await<std::vector<std::string>>([&](auto done) {
    SettleAnswers(client, side, plan.account.calendar, std::move(answers), std::move(done));
  });
}

void TellConflicts(const std::vector<ConflictItem>& conflicts, const SyncArguments& arguments,
                   CommandOutcome& outcome) {
  if (conflicts.empty()) return;
  const ical::LocalZone zone;
  outcome.output += "Changed on both sides; nothing was written for them on either side:\n";
  for (const ConflictItem& conflict : conflicts)
    outcome.output += "  " + ConflictLine(conflict, zone) + "\n";
  outcome.output +=
      "Keep this computer's versions with: vespria --sync --keep mine\n"
      "or the server's with: vespria --sync --keep theirs\n"
      "(one of them only: add --item \"YYYY-MM-DD H:MM AM\" with its day and time here).\n";
  // Conflicts that remain although both options were given were not covered by the answer, so the
  // user is pointed back to --item.
  if (!arguments.item.empty() && !arguments.keep.empty()) {
    outcome.output += "None of them lies at " + arguments.item + " as given to --item.\n";
  }
  // A failure (an item left alone, an answer not carried out) tells more than the conflicts.
  if (outcome.status == kExitDone) outcome.status = kExitConflicts;
}

// Reports the last sync run. A tripped guard ends the report at once, whereas a stopped sync still
// goes on to list the items left alone.
void TellReport(const Synced& synced, const SyncRun& run, bool hadState, CommandOutcome& outcome) {
  const SyncReport& report = synced.report;
  if (report.guard.tripped) {
    outcome.error +=
        "vespria: " + GuardText(report.guard, run.account) +
        ".\nIf that is what you want, sync again with: vespria --sync --allow-deletions\n";
    outcome.status = kExitFailed;
    return;
  }
  if (!report.ok()) {
    outcome.error += "vespria: the sync stopped: " + FailureText(report.error, run) + ".\n";
    outcome.status = kExitFailed;
  } else {
    outcome.output += "Sync with " + Text(WithoutUserInfo(run.account.calendar).toDisplayString()) +
                      ": " + report.summary() + ".\n";
    if (synced.datesLeftOut > 0) outcome.output += calendar::LeftOutText(synced.datesLeftOut) + "\n";
    if (report.rebuilt && hadState) {
      outcome.output += "Both sides were matched by UID (" + report.rebuildReason + ").\n";
    }
  }
  if (!report.problems.empty()) {
    outcome.error += "vespria: left alone this time:\n";
    for (const std::string& problem : report.problems) outcome.error += "  " + problem + "\n";
    // Items left alone count as failure even when the sync itself finished, and this status then
    // takes precedence over the one for conflicts.
    outcome.status = kExitFailed;
  }
}

CommandOutcome SyncTheData(CalDavClient& client, const SyncRun& run, const SyncArguments& arguments,
                           const std::optional<KeepChoice>& choice,
                           const std::string& dataDirectory, int minuteStep) {
  const PlannedSync plan = PlanSync(run.account, run.password, dataDirectory);
  if (!plan.prepared.error.empty())
    return Fail(kExitFailed, "nothing was synced: " + plan.prepared.error + ".");
  CommandOutcome outcome;
  outcome.output = run.notices;
  if (!plan.prepared.notice.empty()) outcome.output += "Note: " + plan.prepared.notice + ".\n";
  // A state that was there and could not be used is told; a first sync is not.
  const bool hadState = LoadSyncState(plan.statePath).status != StateLoad::Missing;
  // hadState is read before this call because a sync can record a state of its own.
  Synced synced = SyncOnce(client, plan, dataDirectory, minuteStep, arguments.allowDeletions);
  // Answers are carried out only after a sync that ended without error; --keep with no conflicts
  // changes nothing.
  if (choice && synced.report.ok() && !synced.conflicts.empty()) {
    int settled = 0;
    const std::vector<std::string> problems =
        Settle(client, plan, dataDirectory, minuteStep, *choice, synced.conflicts, settled);
    for (const std::string& problem : problems)
      outcome.error += "vespria: not settled: " + problem + "\n";
    // The second sync replaces the first one's results, so only what is left gets told. With three
    // conflicts and an --item that matches one, settled is 1, the second sync lists the other two,
    // and the exit status is 3 if nothing failed.
    if (settled > 0) {
      outcome.output += "Settled " + std::to_string(settled) + " changed on both sides, keeping " +
                        (choice->keep == Keep::Here ? "this computer's" : "the server's") +
                        " version.\n";
      // The next sync finds both sides the same and records it.
      synced = SyncOnce(client, plan, dataDirectory, minuteStep, arguments.allowDeletions);
    }
    if (!problems.empty()) outcome.status = kExitFailed;
  }
  TellReport(synced, run, hadState, outcome);
  // After a stopped sync or a tripped guard the failure stands alone, without a list of conflicts.
  if (synced.report.ok() && !synced.report.guard.tripped) TellConflicts(synced.conflicts, arguments, outcome);
  return outcome;
}

}  // namespace

CommandOutcome RunSync(const std::string& dataDirectory, const SyncArguments& arguments,
                       int minuteStep, std::istream& input) {
  std::optional<KeepChoice> choice;
  SyncRun run;
  // Both option checks come before the lock, so a mistyped command is refused even while the data
  // is in use.
  if (std::optional<CommandOutcome> refused = ReadKeepChoice(arguments, choice)) return *refused;
  if (std::optional<CommandOutcome> refused = TakeAccount(arguments, run)) return *refused;

  // Held by a named local until the function returns, so it covers the set-up, both syncs and the
  // settling between them.
  const storage::DataDirectoryLock lock(dataDirectory);
  if (const std::optional<std::string> refusal = LockRefusal(
          lock, {"nothing was synced", "another import or sync", "Close the window and sync again."})) {
    return Fail(kExitFailed, *refusal);
  }
  // Standard input is read only once the lock is held; a run refused for data in use consumes none
  // of it.
  if (std::optional<CommandOutcome> refused = TakePassword(arguments, input, run)) return *refused;

  CalDavClient client(AccountOf(run.account, run.password));
  if (std::optional<CommandOutcome> refused = SetUpAccount(arguments, client, run)) return *refused;
  // A saved account without a calendar can get here when no set-up was asked for.
  if (run.account.calendar.isEmpty()) {
    return Fail(kExitBadArguments, "the account has no calendar chosen yet: give --calendar URL.");
  }
  // SetUpAccount may have put a calendar into run.account after the first client was built, so the
  // sync gets a client made from the account as it is now.
  CalDavClient chosen(AccountOf(run.account, run.password));
  return SyncTheData(chosen, run, arguments, choice, dataDirectory, minuteStep);
}

}  // namespace cli
