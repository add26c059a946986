#pragma once
#include <deque>

#include "calendar/calendar_moves.h"
#include "notes/month_notes_file.h"
#include "notes/schedule.h"
#include "platform/dialog.h"
#include "platform/list_box.h"
#include "resources/ids.h"
#include "shell/app_state.h"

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
  // Opens the note dialog on the entry buffers; true when it ended with OK.
  bool RunNoteDialog();
  void MarkChanged();
  // Sets one schedule setting, lists the day again and keeps the settings for the next run.
  void ChangeSetting(int16_t& setting, int value);
  // Writes the settings; a failure is told once per file and reason, then only beeps.
  void SaveSettings();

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

  void CMDiary();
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
};
