/*
 * Draws one month into a PDF for the command line. The month is settled first, then its notes are
 * loaded, and only then is the output opened, so a bad argument or an unreadable month file fails
 * before the target is touched.
 */
#include "shell/print_pdf_command.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>
#include <cstdio>
#include <memory>
#include <optional>

#include "calendar/calendar_moves.h"
#include "calendar/clock.h"
#include "calendar/month_layout.h"
#include "notes/month_notes_file.h"
#include "notes/month_notes_records.h"
#include "shell/month_page_print.h"
#include "storage/whole_file.h"

namespace {

// Hands back the status it was given, so that a caller can report and leave in one return
// statement.
int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "vespria: %s\n", message.c_str());
  return status;
}

// The cursor on the first day of month.
calendar::CalendarCursor CursorOfMonth(const calendar::YearMonth& month) {
  calendar::LocalClock clock;
  clock.date = {month.year, month.month, 1};
  // The date is set by hand, so its weekday is computed from it to keep the two in agreement.
  clock.weekday = calendar::WeekdayOf(clock.date);
  return calendar::CursorFromClock(clock);
}

}  // namespace

int RunPrintPdf(const std::string& dataDirectory, const QString& file, const QString& month) {
  // Stays as the month to print when no month was asked for.
  calendar::YearMonth shown = calendar::ReadLocalClock().date.Month();
  if (!month.isEmpty()) {
    const std::optional<calendar::YearMonth> asked = calendar::ParseIsoMonth(month.toStdString());
    // The year is looked at only once there is a parsed month. A month that parses but lies
    // outside the calendar's years gets the same message and status.
    if (!asked || !calendar::IsCalendarYear(asked->year)) {
      return Fail(2, "--month wants a month of the years " + std::to_string(calendar::kFirstYear) +
                         " to " + std::to_string(calendar::kLastYear) + " as YYYY-MM, not " +
                         month.toStdString());
    }
    shown = *asked;
  }
  // Read only: the window's load would remove an empty month file.
  auto store = std::make_unique<notes::NotesStore>();
  notes::EmptyNotes(*store);
  const std::string monthFile = notes::MonthNotesFileName(dataDirectory, shown);
  std::string bytes;
  const storage::FileRead read = storage::ReadWholeFile(monthFile, bytes);
  // Failed alone ends the run here; with another status the page is drawn from whatever bytes
  // holds, which may be nothing.
  if (read.status == storage::ReadStatus::Failed) {
    return Fail(1, "cannot read " + monthFile + ": " + storage::Describe(*read.failure));
  }
  notes::ReadMonthNotesRecords(*store, bytes);
  // Repeating and all-day notes; without them (a damaged file) the month's
  // own notes still print, and the reason is told.
  notes::EventsStore events;
  const notes::EventsResult eventsRead = notes::LoadEvents(events, dataDirectory);
  if (!eventsRead.ok) std::fprintf(stderr, "vespria: %s\n", eventsRead.error.c_str());

  const calendar::CalendarCursor cursor = CursorOfMonth(shown);
  // Whole or not at all: the page goes to a temporary file renamed over FILE.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) {
    return Fail(1, "cannot write " + file.toStdString() + ": " + out.errorString().toStdString());
  }
  {
    // The writer completes the PDF in its destructor. The block must therefore end before the
    // commit, or the file put in place would lack its end.
    QPdfWriter writer(&out);
    writer.setPageLayout(DefaultMonthPageLayout());
    writer.setTitle(QString::fromStdString(calendar::PrintedMonthTitle(shown)));
    writer.setCreator(QStringLiteral("Vespria"));
    if (!PaintMonthPage(writer, cursor, *store, events)) {
      // Gives up the temporary file, so a FILE that was there before keeps its content.
      out.cancelWriting();
      return Fail(1, "cannot write " + file.toStdString());
    }
  }
  // Write errors met along the way make the commit fail, so success is told only after it.
  if (!out.commit()) {
    return Fail(1, "cannot write " + file.toStdString() + ": " + out.errorString().toStdString());
  }
  std::printf("Printed %s to %s\n", calendar::MonthCaption(cursor).c_str(),
              file.toLocal8Bit().constData());
  return 0;
}
