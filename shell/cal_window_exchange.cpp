// File, Import and Export: iCalendar files in and out, through the exchange
// layer. The window holds the data directory's lock, so the import runs here.
#include <QScopeGuard>
#include <QTimer>

#include "calendar/clock.h"
#include "exchange/export_calendar.h"
#include "notes/calendar_file.h"
#include "exchange/import_calendar.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/wait_cursor.h"
#include "resources/ids.h"
#include "shell/cal_window.h"
#include "shell/export_period_dialog.h"
#include "shell/import_preview_dialog.h"

namespace {
constexpr const char* kIcsFilter = "iCalendar files (*.ics);;All files (*)";
}  // namespace

void TCalWindow::BuildExchangeCommands() {
  OnCommand(id::cmd::kImport, [this] { CMImport(); });
  OnCommand(id::cmd::kExport, [this] { CMExport(); });
}

void TCalWindow::CMImport() {
  const std::string path =
      platform::AskFileName(this, platform::FileDialogKind::Open, "Import", kIcsFilter);
  if (path.empty()) return;
  OfferImportFile(path);
}

void TCalWindow::OfferImportText(const std::string& name, const std::string& text) {
  offering_ = true;
  const auto done = qScopeGuard([this] {
    offering_ = false;
    SetRedrawTimer();
    // Files offered while this one was up take their turn now.
    if (!pendingImports_.empty()) QTimer::singleShot(0, this, [this] { OfferPendingImports(); });
  });
  // What was typed goes to its file first: the preview counts what the import
  // would meet, and the import reads and saves months.
  if (!SaveChangedNotes()) return;
  exchange::ImportOptions options;
  // One period for the preview and the import, should midnight pass between them.
  options.period = calendar::DefaultImportPeriod(calendar::ReadLocalClock().date);
  exchange::ImportPreview preview;
  {
    platform::WaitCursor wait;
    preview = exchange::PreviewImportText(state_.dataDirectory, text, options);
  }
  if (!preview.summary.ok) {
    platform::MessageBox(this, "Import of " + name + ":\n\n" + preview.summary.error, "Import",
                         platform::MessageIcon::Exclamation);
    return;
  }
  TImportPreviewDialog dialog(name, preview, this);
  if (dialog.exec() != QDialog::Accepted) return;
  exchange::ImportSummary summary;
  {
    platform::WaitCursor wait;
    summary = exchange::ImportCalendarText(state_.dataDirectory, text, options);
  }
  TakeInImportedEvents();
  if (state_.calendar.notesLoadPending == 0) {
    const int selected = DayList.Selected();
    LoadNotesOfMonth();
    ListDay();
    DayList.Select(selected < DayList.Count() ? selected : -1);
  }
  platform::MessageBox(this, "Import of " + name + ":\n\n" + exchange::ImportSummaryText(summary),
                       "Import",
                       summary.ok ? platform::MessageIcon::None : platform::MessageIcon::Exclamation);
  TellEventsFile();
}

void TCalWindow::CMExport() {
  const std::string path =
      platform::AskFileName(this, platform::FileDialogKind::Save, "Export", kIcsFilter);
  if (path.empty()) return;
  const calendar::CalendarCursor& cursor = state_.calendar.cursor;
  TExportPeriodDialog period(cursor.SelectedDate(), this);
  if (period.exec() != QDialog::Accepted) return;
  // The file holds the notes as typed, not as last saved.
  if (!SaveChangedNotes() || !SaveChangedEvents()) return;
  exchange::ExportOptions options;
  options.period = period.Period();
  options.minuteStep = state_.schedule.minuteStep;
  exchange::ExportResult result;
  {
    platform::WaitCursor wait;
    result = exchange::ExportCalendar(state_.dataDirectory, options, path);
  }
  platform::MessageBox(this, exchange::ExportSummaryText(result, path), "Export",
                       result.ok ? platform::MessageIcon::None : platform::MessageIcon::Exclamation);
  SetRedrawTimer();
}
