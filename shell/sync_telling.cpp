/*
 * Turns the outcome of a sync into a status line and, when it is worth interrupting for, the text
 * of a message box. Tell handles reports of syncs that ran and TellNotStarted those that did not
 * begin; both pass failures to Failure. A sync the user asked for gets its box each time there is
 * something to tell, while others get one only for news. For that the teller remembers what it
 * told last in told_, toldProblems_ and toldLeftOut_, so one object has to serve successive syncs.
 */
#include "shell/sync_telling.h"

#include "calendar/other_calendars.h"

namespace {

using calsync::ErrorKind;

std::string Text(const QString& text) { return text.toStdString(); }

// What a person can do about a failure; empty where nothing but waiting helps.
// didSome: the sync wrote on either side before it stopped.
std::string Advice(ErrorKind kind, bool didSome) {
  switch (kind) {
    case ErrorKind::WrongPassword:
      return "Until the user name and password are given again in File, Sync..., Vespria does "
             "not sync on its own.";
    case ErrorKind::Certificate:
      return "If it is your server's own certificate, trust it in File, Sync... with Find "
             "calendars, which shows its fingerprint. Until then Vespria does not sync on its own.";
    case ErrorKind::Insecure:
      return "Until an https:// address is given in File, Sync..., Vespria does not sync on its "
             "own.";
    case ErrorKind::CalendarGone:
      return "Until another calendar is chosen (or a new one made) in File, Sync..., Vespria "
             "does not sync on its own.";
    case ErrorKind::Quota:
      return "Make room on the server, then sync again. Nothing more was written there.";
    case ErrorKind::Unreachable:
      // The server may drop out halfway, so "Nothing was changed" is said only when the report
      // counts no writes.
      if (didSome) return "What this sync did before that is kept. Vespria tries again at the next sync.";
      return "Nothing was changed. Vespria tries again at the next sync.";
    case ErrorKind::LocalFailed:
      return "Nothing more was written. The next sync picks up where this one stopped.";
    default:
      return "The next sync picks up where this one stopped.";
  }
}

// The failure in a few words for the status line, which has room for one
// line; the box and the help say the rest (the addresses tried, ...).
std::string Short(const calsync::SyncError& error) {
  switch (error.kind) {
    case ErrorKind::Unreachable:
      return "cannot reach the server";
    case ErrorKind::CalendarGone:
      return "the calendar is no longer on the server";
    case ErrorKind::Quota:
      return "the server has no room left for the calendar";
    case ErrorKind::Timeout:
      return "the server did not answer in time";
    case ErrorKind::Certificate:
      if (!error.certificateHost.isEmpty()) {
        return "the certificate of " + Text(error.certificateHost) + " is not trusted";
      }
      // Without a host name there is nothing to put in the short form, so the error's own text is
      // used below.
      break;
    default:
      break;
  }
  return Text(error.text);
}

// Tells which failures may open a box in a sync nobody asked for. The others, such as Timeout,
// then show in the status line alone.
bool Actionable(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::WrongPassword:
    case ErrorKind::Certificate:
    case ErrorKind::Insecure:
    case ErrorKind::CalendarGone:
    case ErrorKind::Quota:
    case ErrorKind::Unreachable:
    case ErrorKind::LocalFailed:
      return true;
    default:
      return false;
  }
}

}  // namespace

SyncTelling SyncTeller::Failure(const std::string& cause, const std::string& status,
                                const std::string& box, bool actionable, SyncTrigger trigger) {
  SyncTelling telling;
  telling.status = status;
  // An example: a wrong password found by an automatic sync is boxed once and stays quiet while it
  // repeats. A timeout in between is not boxed and leaves told_ alone, so the same wrong password
  // after it is still quiet.
  const bool boxed = trigger == SyncTrigger::Asked || (actionable && cause != told_);
  if (boxed) {
    telling.box = box;
    told_ = cause;
  }
  return telling;
}

SyncTelling SyncTeller::Tell(const calsync::SyncReport& report, SyncTrigger trigger,
                             const std::string& calendar, const std::string& time,
                             int datesLeftOut) {
  // Returns before the remembered texts are touched, so a tripped guard neither counts as a
  // success nor makes an old failure news again.
  if (report.ok() && report.guard.tripped) {
    // The window asks next; the question says the rest.
    return SyncTelling{
        "Not synced at " + time + ": it would delete most of " +
            (report.guard.onServer ? "the server's calendar" : "this computer's calendar"),
        {}};
  }
  if (report.ok()) {
    // After a success the same failure counts as new and is boxed again.
    told_.clear();
    SyncTelling telling{"Synced at " + time + ": " + report.summary(), {}};
    std::string problems;
    for (const std::string& problem : report.problems) problems += "\n" + problem;
    if (!problems.empty()) {
      telling.status += "; " + std::to_string(report.problems.size()) + " left alone";
      // The whole list is compared, so one more problem, or one fewer with others left, shows the
      // box again.
      if (trigger == SyncTrigger::Asked || problems != toldProblems_) {
        telling.box = "Left alone this time (the next sync tries again):\n" + problems;
      }
    }
    // Kept even when empty: a problem that goes away and later comes back is told again.
    toldProblems_ = problems;
    const std::string leftOut =
        datesLeftOut > 0 ? calendar::LeftOutText(datesLeftOut) : std::string();
    if (!leftOut.empty()) {
      telling.status += "; " + std::to_string(datesLeftOut) + " left out";
      if (trigger == SyncTrigger::Asked || leftOut != toldLeftOut_) {
        // Both messages share one box; the blank line is put in only when the problems come first.
        telling.box += (telling.box.empty() ? "" : "\n\n") + leftOut;
      }
    }
    toldLeftOut_ = leftOut;
    return telling;
  }
  const calsync::SyncError& error = report.error;
  const std::string text = Text(error.text);
  std::string box = "The sync with " + calendar + " stopped: " + text + ".";
  if (error.kind == ErrorKind::Certificate && !error.certificateFingerprint.isEmpty()) {
    box += "\n\nThe certificate's SHA-256 fingerprint is\n" + Text(error.certificateFingerprint) + ".";
  }
  // The sum is taken before the comparison: one upload and four zeros give 1 > 0, so something was
  // done.
  const bool didSome = report.uploadedNew + report.uploadedChanged + report.deletedOnServer +
                           report.takenFromServer + report.deletedLocally > 0;
  box += "\n\n" + Advice(error.kind, didSome);
  // The text is part of the cause, so the same kind of failure with a different text is news.
  const std::string cause = std::to_string(static_cast<int>(error.kind)) + "|" + text;
  return Failure(cause, "Sync failed at " + time + ": " + Short(error), box, Actionable(error.kind),
                 trigger);
}

SyncTelling SyncTeller::TellNotStarted(const std::string& why, SyncTrigger trigger,
                                       const std::string& time) {
  // Passed as actionable, so the first one is boxed even when nobody asked. The prefix keeps its
  // causes apart from those of Tell, which begin with a number.
  return Failure("not started|" + why, "Not synced at " + time + ": " + why,
                 "Vespria did not sync: " + why + ".", true, trigger);
}
