// File, Print: the shown month on one page, with the notes as typed.
#include <QPrinter>

#include "calendar/month_layout.h"
#include "platform/message_box.h"
#include "platform/print_dialog.h"
#include "shell/cal_window.h"
#include "shell/month_page_print.h"

void TCalWindow::CMPrint() {
  // The page shows the month's notes, read now when the month has only just been shown.
  EnsureMonthLoaded();
  const calendar::CalendarCursor& cursor = state_.calendar.cursor;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(DefaultMonthPageLayout());
  printer.setDocName(QString::fromStdString(calendar::PrintedMonthTitle(cursor.ShownMonth())));
  if (platform::AskPrinter(this, printer) && !PaintMonthPage(printer, cursor, state_.notes, state_.events)) {
    platform::MessageBox(this, "The month could not be printed.", "Print",
                         platform::MessageIcon::Exclamation);
  }
  SetRedrawTimer();
}
