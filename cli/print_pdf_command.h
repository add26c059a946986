#pragma once
#include <QString>
#include <functional>
#include <string>

#include "calendar/calendar_cursor.h"
#include "cli/exchange_command.h"
#include "notes/events_file.h"
#include "notes/notes_store.h"

class QIODevice;

namespace cli {

// The month --print-pdf prints, as its page's drawing gets it.
struct PrintedMonth {
  calendar::CalendarCursor cursor;   // on the month's first day
  const notes::NotesStore& store;    // the month's notes
  const notes::EventsStore& events;  // the repeating and all-day notes
};

// Draws the month's page as a PDF into out; false when out cannot be
// written. The drawing is File, Print's own and lives with it in the shell
// (it needs the platform layer's arcs and codec); main hands it in.
using MonthPagePdfWriter = std::function<bool(QIODevice& out, const PrintedMonth& month)>;

// `vespria --print-pdf FILE [--month YYYY-MM]`: the month's page, as File,
// Print prints it, written to a PDF without a window, through write. Reads
// the month file and writes nothing else. Needs a QGuiApplication for write.
// Exit statuses: 0 written, 1 failed (the month file cannot be read, the PDF
// cannot be written), 2 a bad argument (a month that is none, or outside
// the calendar's years).
CommandOutcome RunPrintPdf(const std::string& dataDirectory, const QString& file,
                           const QString& month, const MonthPagePdfWriter& write);

}  // namespace cli
