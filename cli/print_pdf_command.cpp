#include "cli/print_pdf_command.h"

#include <QSaveFile>
#include <memory>
#include <optional>

#include "calendar/clock.h"
#include "calendar/month_layout.h"
#include "calendar/opening_day.h"
#include "notes/month_notes_file.h"

namespace cli {

namespace {

CommandOutcome Fail(int status, CommandOutcome outcome, const std::string& message) {
  outcome.status = status;
  outcome.error += "vespria: " + message + "\n";
  return outcome;
}

// The month asked for, this month when none was; nothing for a text that
// names no month of the calendar's years.
std::optional<calendar::YearMonth> ShownMonth(const QString& month) {
  if (month.isEmpty()) return calendar::ReadLocalClock().date.Month();
  const std::optional<calendar::YearMonth> asked = calendar::ParseIsoMonth(month.toStdString());
  if (!asked || !calendar::IsCalendarYear(asked->year)) return std::nullopt;
  return asked;
}

}  // namespace

CommandOutcome RunPrintPdf(const std::string& dataDirectory, const QString& file,
                           const QString& month, const MonthPagePdfWriter& write) {
  CommandOutcome outcome;
  const std::optional<calendar::YearMonth> shown = ShownMonth(month);
  if (!shown) {
    return Fail(kExitBadArguments, outcome,
                "--month wants a month of the years " + std::to_string(calendar::kFirstYear) +
                    " to " + std::to_string(calendar::kLastYear) + " as YYYY-MM, not " +
                    month.toStdString());
  }
  // Read only: the window's load would remove an empty month file.
  auto store = std::make_unique<notes::NotesStore>();
  const notes::FileResult read = notes::ReadMonthNotes(*store, dataDirectory, *shown);
  if (!read.ok) {
    return Fail(kExitFailed, outcome, "cannot read " + read.fileName + ": " + read.error);
  }
  // Repeating and all-day notes; without them (a damaged file) the month's
  // own notes still print, and the reason is told.
  notes::EventsStore events;
  const notes::EventsResult eventsRead = notes::LoadEvents(events, dataDirectory);
  if (!eventsRead.ok) outcome.error += "vespria: " + eventsRead.error + "\n";

  // A month of the calendar's years: its first day is a calendar date.
  const calendar::CalendarCursor cursor = *calendar::CursorOfDate({shown->year, shown->month, 1});
  // Whole or not at all: the page goes to a temporary file renamed over FILE.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) {
    return Fail(kExitFailed, outcome,
                "cannot write " + file.toStdString() + ": " + out.errorString().toStdString());
  }
  if (!write(out, PrintedMonth{cursor, *store, events})) {
    out.cancelWriting();
    return Fail(kExitFailed, outcome, "cannot write " + file.toStdString());
  }
  if (!out.commit()) {
    return Fail(kExitFailed, outcome,
                "cannot write " + file.toStdString() + ": " + out.errorString().toStdString());
  }
  outcome.output = "Printed " + calendar::PrintedMonthTitle(cursor.ShownMonth()) + " to " +
                   file.toLocal8Bit().toStdString() + "\n";
  return outcome;
}

}  // namespace cli
