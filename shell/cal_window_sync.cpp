// Sync in the window: File, Sync... (the account), Sync Now (F5), a sync
// at start and on the account's interval. What was typed is saved first,
// the sync runs without holding the window up, and what it changed on disk
// is shown as another program's change is. Its end shows in the status
// line; a failure a person can act on is told in a box once, and an item
// changed on both sides is asked about.
#include <QApplication>
#include <QLabel>
#include <QScopeGuard>

#include "calendar/clock.h"
#include "ical/local_time.h"
#include "notes/note_time.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "resources/ids.h"
#include "shell/cal_window.h"
#include "shell/sync_dialog.h"
#include "sync/account.h"
#include "sync/conflict_question.h"
#include "sync/secrets/secret_store.h"
#include "sync/sync_service.h"

using calsync::AccountSettings;

namespace {

std::string ClockTime() {
  const calendar::LocalClock clock = calendar::ReadLocalClock();
  return notes::TimeText(clock.hour, clock.minute);
}

bool Complete(const AccountSettings& account) {
  return account.hasAccount() && !account.calendar.isEmpty();
}

bool DialogUp() { return QApplication::activeModalWidget() != nullptr; }

}  // namespace

void TCalWindow::BuildSyncCommands() {
  OnCommand(id::cmd::kSync, [this] { CMSync(); });
  OnCommand(id::cmd::kSyncNow, [this] { CMSyncNow(); });
}

void TCalWindow::CMSync() {
  const SyncDialogEnd end = RunSyncDialog(this);
  SetRedrawTimer();
  if (!end.kept) return;
  // A new account, or the same one given again: its failures are told anew.
  syncTeller_.Reset();
  syncPacing_.AccountSet();
  const AccountSettings account = calsync::LoadAccountSettings();
  syncPassword_ = end.password;
  syncPasswordOf_ = calsync::SecretNameOf(account);
  if (!Complete(account) && !sync_.Running()) ShowSyncStatus("");
  SetSyncTimer();
  if (end.syncNow) StartSync(SyncTrigger::Asked);
}

void TCalWindow::CMSyncNow() {
  if (!Complete(calsync::LoadAccountSettings())) {
    CMSync();
    return;
  }
  StartSync(SyncTrigger::Asked);
}

void TCalWindow::ShowSyncStatus(const std::string& text) {
  auto* line = qobject_cast<QLabel*>(Control(id::cal::kSyncStatus));
  if (line == nullptr) return;
  // A long failure (the addresses tried) ends in "..." on its one line; its
  // box, and a screen reader, have all of it.
  const QString full = platform::FromUtf8(text);
  line->setText(line->fontMetrics().elidedText(full, Qt::ElideRight, line->contentsRect().width()));
  line->setAccessibleDescription(full);
}

std::string TCalWindow::SyncStamp() const {
  return std::to_string(state_.dataWrites) + "|" + DirectoryStamp(state_.dataDirectory);
}

bool TCalWindow::SyncPassword(const AccountSettings& account, QString& password, std::string& why,
                              bool& missing) {
  const QString name = calsync::SecretNameOf(account);
  if (syncPasswordOf_ != name) {
    const calsync::SecretResult stored = calsync::SecretStore::Read(name);
    if (!stored.ok) {
      missing = stored.missing;
      why = stored.missing ? "the desktop's secret store holds no password for " + name.toStdString() +
                                 "; give it in File, Sync..."
                           : "the password cannot be read from the desktop's secret store: " +
                                 stored.error.toStdString();
      return false;
    }
    syncPassword_ = stored.password;
    syncPasswordOf_ = name;
  }
  password = syncPassword_;
  return true;
}

void TCalWindow::StartSync(SyncTrigger trigger, bool allowDeletions) {
  // Reading the password and saving may each wait in an event loop of
  // their own, where another start could come in.
  if (sync_.Running() || syncStarting_) return;
  syncStarting_ = true;
  const auto started = qScopeGuard([this] { syncStarting_ = false; });
  if (trigger == SyncTrigger::Automatic) {
    if (!syncPacing_.MayRunAutomatically(!syncConflicts_.empty() || syncGuard_)) return;
  } else {
    syncPacing_.Started();
  }
  const AccountSettings account = calsync::LoadAccountSettings();
  if (!Complete(account)) return;

  QString password;
  std::string why;
  bool missing = false;
  if (!SyncPassword(account, password, why, missing)) {
    const SyncTelling telling = syncTeller_.TellNotStarted(why, trigger, ClockTime());
    syncPacing_.NotStarted(missing);
    ShowSyncStatus(telling.status);
    if (!telling.box.empty()) syncBoxes_.push_back(telling.box);
    TellSyncLater();
    return;
  }
  // What was typed goes to its files first; a failure was told by the save.
  if (!SaveChangedNotes() || !SaveChangedEvents()) {
    ShowSyncStatus("Not synced at " + ClockTime() + ": the notes could not be saved first");
    return;
  }
  ShowSyncStatus(kSyncingStatus);
  sync_.Start(
      account, password, state_.dataDirectory, state_.schedule.minuteStep, allowDeletions,
      [this] { return SyncStamp(); },
      [this, trigger](const WindowSync::Ended& ended) { SyncEnded(ended, trigger); });
}

void TCalWindow::SyncEnded(const WindowSync::Ended& ended, SyncTrigger trigger) {
  // What the sync wrote shows as another program's change does: at once
  // where nothing typed waits to be saved (that merges when it is saved).
  ShowMonthChangedOnDisk();
  ShowEventsChangedOnDisk();
  if (ended.changedMeanwhile && syncPacing_.TakeFollowUp()) {
    // Something typed meanwhile stopped it short of writing over it: the
    // next sync takes it up (and asks where the server changed it too).
    StartSync(SyncTrigger::Automatic);
    return;
  }
  const calsync::SyncReport& report = ended.report;
  if (report.error.kind == calsync::ErrorKind::WrongPassword) syncPasswordOf_.clear();
  const AccountSettings account = calsync::LoadAccountSettings();
  const std::string calendar = calsync::WithoutUserInfo(account.calendar).toDisplayString().toStdString();
  const SyncTelling telling =
      syncTeller_.Tell(report, trigger, calendar, ClockTime(), ended.datesLeftOut);
  syncPacing_.Ended(report.error.kind);
  ShowSyncStatus(telling.status);
  if (report.guard.tripped) syncGuard_ = report.guard;
  if (!telling.box.empty()) syncBoxes_.push_back(telling.box);
  syncConflicts_.insert(syncConflicts_.end(), ended.conflicts.begin(), ended.conflicts.end());
  TellSyncLater();
}

void TCalWindow::TellSyncLater() {
  // Asked on the watch timer's tick once no dialog is up any more.
  if (DialogUp() || sync_.Running()) return;
  std::vector<std::string> boxes;
  boxes.swap(syncBoxes_);
  for (const std::string& box : boxes) {
    platform::MessageBox(this, box, kSyncCaption, platform::MessageIcon::Exclamation);
  }
  if (syncGuard_) {
    const calsync::DeletionGuard guard = *syncGuard_;
    syncGuard_.reset();
    AskSyncDeletions(guard);
    return;
  }
  if (!syncConflicts_.empty()) {
    std::vector<calsync::ConflictItem> conflicts;
    conflicts.swap(syncConflicts_);
    AskSyncConflicts(std::move(conflicts));
  }
}

void TCalWindow::AskSyncConflicts(std::vector<calsync::ConflictItem> conflicts) {
  const ical::LocalZone zone;
  std::vector<WindowSync::Answer> answers;
  for (calsync::ConflictItem& conflict : conflicts) {
    const platform::MessageAnswer answer =
        platform::MessageBox(this, calsync::SyncConflictQuestion(conflict, zone), kSyncCaption,
                             platform::MessageIcon::Question, platform::MessageButtons::YesNo);
    answers.push_back(WindowSync::Answer{
        std::move(conflict), answer == platform::MessageAnswer::Yes ? calsync::Keep::Here : calsync::Keep::Server});
  }
  SetRedrawTimer();
  const AccountSettings account = calsync::LoadAccountSettings();
  QString password;
  std::string why;
  bool missing = false;
  if (!Complete(account) || !SyncPassword(account, password, why, missing)) return;
  ShowSyncStatus(kSyncingStatus);
  sync_.Settle(account, password, state_.dataDirectory, state_.schedule.minuteStep, std::move(answers),
               [this](const std::vector<std::string>& problems) { SettleEnded(problems); });
}

void TCalWindow::AskSyncDeletions(const calsync::DeletionGuard& guard) {
  const AccountSettings account = calsync::LoadAccountSettings();
  const std::string question =
      calsync::GuardText(guard, account) +
      ".\n\nDelete them? Yes syncs again and deletes them; No leaves everything as it "
      "is on both sides.";
  const platform::MessageAnswer answer =
      platform::MessageBox(this, question, kSyncCaption, platform::MessageIcon::Question,
                           platform::MessageButtons::YesNo);
  SetRedrawTimer();
  if (answer == platform::MessageAnswer::Yes) {
    StartSync(SyncTrigger::Asked, true);
  } else {
    // Asking again on the interval would only repeat the question.
    syncPacing_.Ended(calsync::ErrorKind::None, true);
  }
}

void TCalWindow::SettleEnded(const std::vector<std::string>& problems) {
  ShowMonthChangedOnDisk();
  ShowEventsChangedOnDisk();
  if (!problems.empty()) {
    std::string list;
    for (const std::string& problem : problems) list += "\n" + problem;
    syncBoxes_.push_back("Not every answer could be carried out:\n" + list);
  }
  // The next sync finds both sides the same and records it; one that meets
  // new changes on both sides asks again.
  if (syncPacing_.TakeFollowUp()) StartSync(SyncTrigger::Automatic);
  TellSyncLater();
}

void TCalWindow::SetSyncTimer() {
  const AccountSettings account = calsync::LoadAccountSettings();
  if (Complete(account) && account.intervalMinutes > 0) {
    SetTimer(id::timer::kSync, account.intervalMinutes * 60 * 1000);
  } else {
    KillTimer(id::timer::kSync);
  }
}

void TCalWindow::SyncTick() {
  if (DialogUp() || sync_.Running() || syncStarting_) {
    SetTimer(id::timer::kSync, kSyncRetryMs);
    return;
  }
  syncPacing_.Started();
  StartSync(SyncTrigger::Automatic);
  SetSyncTimer();
}
