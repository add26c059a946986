#pragma once
#include <deque>
#include <optional>

#include "calendar/calendar_moves.h"
#include "notes/day_rows.h"
#include "notes/events_edit.h"
#include "notes/month_notes_file.h"
#include "notes/schedule.h"
#include "platform/dialog.h"
#include "platform/list_box.h"
#include "resources/ids.h"
#include "shell/app_state.h"
#include "shell/sync_telling.h"
#include "shell/window_sync.h"
#include "sync/sync_pacing.h"

// The main window: the month grid with its moon marks, the heading of the
// selected day and the day's schedule. Handlers keep the names of the
// commands and messages they answer, and are reached through the response table.
class TCalWindow : public platform::Dialog {
  Q_OBJECT
 public:
  explicit TCalWindow(AppState& state, QWidget* parent = nullptr);

  // Shows the day of an ISO date ("2024-05-06"), saving the shown month's
  // changes first, and brings the window to the front. False for a text that
  // names no day, or when the changes could not be saved (nothing moves).
  bool ShowDate(const QString& isoDate);

  // Offers the import of a calendar file given from outside (`vespria
  // FILE.ics`, a second start, a drop): its preview, filed on OK. The path is
  // not trusted: only a regular file within the import's size limit is read.
  // Runs once the window has started and no other dialog is up; offers made
  // meanwhile wait their turn.
  void OfferImport(const QString& path);

  // Shows the cursor's month with its day selected, saving the shown month's
  // changes first; false (nothing moves) when they could not be saved.
  bool ShowCursor(const calendar::CalendarCursor& cursor);

 protected:
  void SetupWindow() override;
  bool CanClose() override;
  void WMTimer(int timerId) override;
  void WMLButtonDown(int x, int y) override;
  void WMActivateApp(bool active) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildResponseTable();

  // Dates and the month grid.
  void ShowMonth();
  void SelectDay(int day);
  void CMPrevDay();
  void CMNextDay();
  void CMPrevMonth();
  void CMNextMonth();
  void CMPrevYear();
  void CMNextYear();
  void CMToday();
  void CMGoToDate();
  void CMAgenda();     // cal_window_agenda.cpp
  void CMQuickNote();  // cal_window_quick_note.cpp
  void DrawMoonMarks();
  void ShowHeading();
  void MoveMonth(bool (*move)(calendar::CalendarCursor&));
  void MoveDay(calendar::DayMove (*move)(calendar::CalendarCursor&));

  // The day's schedule.
  void ListDay();
  void StoreNote();
  void CMBeginHour(int hour);
  void CMEndHour(int hour);
  void CMMinuteStep(int minutes);
  void CMNextTime();
  void CMPrevTime();
  void CMNotes();
  void DayListNotify(int code);
  // Rebuilds the list after a note was filed and says so when the store is full.
  void AfterStore(notes::StoreResult result);
  // Opens the note dialog on the entry buffers and the repeat; true when it
  // ended with OK.
  bool RunNoteDialog(notes::EventNote& repeat);
  // Files what the dialog gave for a new note, or for a line of the day's
  // own notes: a plain note into the month, as always; a repeating or all-day
  // note into the events file (the line's own note then moves there).
  // A month line longer than 40 characters opens no dialog, as before.
  // noteLine: the month line of a note the dialog was opened on, else empty.
  void FileDialogNote(const notes::EventNote& repeat, const std::string& noteLine);
  void OpenMonthLine(int selected);
  // The repeat the dialog opens with for a new note or a month line: none.
  notes::EventNote NoRepeat() const;
  void MarkChanged();
  // Sets one schedule setting, lists the day again and keeps the settings for the next run.
  void ChangeSetting(int16_t& setting, int value);
  // Writes the settings; a failure is told once per file and reason, then only beeps.
  void SaveSettings();

  // Repeating and all-day notes (cal_window_events.cpp, cal_window_repeats.cpp).
  void LoadEventsFile();
  // Tells what reading the events file found, once the window is up.
  void TellEventsFile();
  void ShowEventsChangedOnDisk();
  // After an import wrote the events file: the window shows its notes at
  // once, and keeps its own changes not saved yet.
  void TakeInImportedEvents();
  notes::EventsResult WriteChangedEvents();
  // Saves a change at once; a failure is told once per cause and the change kept.
  bool SaveChangedEvents();
  // The repeating or all-day note the line shows; nullptr for the month's lines.
  const notes::Occurrence* OccurrenceOfLine(int line) const;
  void OpenOccurrence(const notes::Occurrence& occurrence);
  // Deletes the occurrence, asking which days when it repeats; false when cancelled.
  bool DeleteOccurrence(const notes::Occurrence& occurrence, const char* verb);
  // The plain note an edit of one day leaves, filed into the shown day's month.
  void FilePlainNote(const notes::PlainNote& note);
  // Tells why an edit was refused; true when it was made.
  bool EventEditMade(const notes::EventEdit& edit);

  // Notes through the clipboard.
  void CMCut();
  void CMCopy();
  void CMPaste();
  void CMDelete();

  // The month's notes file.
  void LoadNotesOfMonth();
  // Reads the displayed month when it is not read yet, so a note is filed
  // into its own month.
  void EnsureMonthLoaded();
  // Looks at the shown month's file every second: another program (a sync
  // tool, a second machine) may change it while it is shown.
  void WatchMonthFile();
  static constexpr int kWatchIntervalMs = 1000;
  // Shows the month again when its file changed on disk and nothing was
  // typed since; typed notes are merged with the file when they are saved.
  void ShowMonthChangedOnDisk();
  void SaveNotesQuietly();
  notes::FileResult WriteChangedNotes();
  // Saves the changed notes; false when they could not be. A failure is told
  // once per cause: the same failure again (a held Shift+PgDn) only beeps.
  bool SaveChangedNotes();
  // Shows a save failure, or only beeps when the same cause was told last
  // (a held Shift+PgDn); `told` keeps that cause until a save succeeds.
  void TellOncePerCause(std::string& told, const std::string& cause, const std::string& message);
  // Closing asks before it drops what could not be written.
  bool AskQuitWithout(const std::string& failure);

  // The size the window was last closed at (cal_window_size.cpp); the
  // template's size on a first run.
  void RestoreWindowSize();
  void KeepWindowSize();

  void CMDiary();
  void CMOnThisDay();
  void CMReminders();
  void CMPrint();
  void CMExit();

  // iCalendar files in and out.
  void BuildExchangeCommands();
  void CMImport();
  void CMExport();
  // Shows the preview of importing the text (from the file or drop named so)
  // and files it on OK.
  void OfferImportText(const std::string& name, const std::string& text);
  void OfferImportFile(const std::string& path);
  void OfferPendingImports();
  void SetRedrawTimer();

  // Sync with the account's calendar (cal_window_sync.cpp).
  void BuildSyncCommands();
  void CMSync();
  void CMSyncNow();
  // Starts a sync unless one runs (or its start is under way). One the window
  // starts by itself waits while a dialog is up, and while a refused
  // password or the like waits for File, Sync...
  // allowDeletions: the user said Yes to deleting most of a side.
  void StartSync(SyncTrigger trigger, bool allowDeletions = false);
  // Timer kSync: the sync at start and on the interval.
  void SyncTick();
  void SetSyncTimer();
  void SyncEnded(const WindowSync::Ended& ended, SyncTrigger trigger);
  void SettleEnded(const std::vector<std::string>& problems);
  // Boxes and questions of a sync that ended while a dialog was up wait for it.
  void TellSyncLater();
  void AskSyncConflicts(std::vector<calsync::ConflictItem> conflicts);
  // The sync would have deleted most of a side: Yes syncs again allowing it.
  void AskSyncDeletions(const calsync::DeletionGuard& guard);
  void ShowSyncStatus(const std::string& text);
  // The password of the account, from the secret store the first time; empty
  // with why on failure (missing: the store holds none).
  bool SyncPassword(const calsync::AccountSettings& account, QString& password, std::string& why,
                    bool& missing);
  std::string SyncStamp() const;
  static constexpr int kSyncRetryMs = 10000;  // a sync of the window's own waits for a dialog

  // Help, About and the address book.
  void BuildHelpCommands();
  void CMHelp();
  void CMUsingHelp();
  void CMAbout();
  void CMPeople();

  AppState& state_;
  platform::ListBox DayList;
  unsigned long helpContext_ = id::help::kCalendar;
  // The cause of the last save failure told, until a save succeeds.
  std::string toldSaveFailure_;
  std::string toldSettingsFailure_;
  // Calendar files offered from outside, waiting for the start-up or a dialog to end.
  std::deque<QString> pendingImports_;
  bool started_ = false;   // the start-up tick has run
  bool offering_ = false;  // an import's preview or summary is up
  std::string toldEventsSaveFailure_;
  // What the last listing showed, line by line; the list box holds its texts.
  std::vector<notes::DayRow> dayRows_;
  std::vector<std::string> eventsToTell_;
  bool toldEventsDamage_ = false;

  // Syncing.
  WindowSync sync_;
  SyncTeller syncTeller_;
  bool syncStarting_ = false;  // reading the password or saving first
  calsync::SyncPacing syncPacing_;  // follow-ups and pauses of the window's own syncs
  QString syncPassword_;       // as read from the secret store ...
  QString syncPasswordOf_;     // ... for this account's name there
  std::vector<std::string> syncBoxes_;  // waiting for no dialog to be up
  std::vector<calsync::ConflictItem> syncConflicts_;  // waiting to be asked
  std::optional<calsync::DeletionGuard> syncGuard_;   // waiting to be asked
};
