#include "shell/month_page_pdf.h"

#include <QPageLayout>
#include <QPdfWriter>

#include "calendar/month_layout.h"
#include "shell/month_page_print.h"

bool WriteMonthPagePdf(QIODevice& out, const cli::PrintedMonth& month) {
  // The writer finishes the file when it goes, before the caller commits it.
  QPdfWriter writer(&out);
  writer.setPageLayout(DefaultMonthPageLayout());
  writer.setTitle(QString::fromStdString(calendar::PrintedMonthTitle(month.cursor.ShownMonth())));
  writer.setCreator(QStringLiteral("Vespria"));
  return PaintMonthPage(writer, month.cursor, month.store, month.events);
}
