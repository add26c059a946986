/*
 * Draws one month of notes as a page on a paged device, leaving the arrangement to
 * notes::LayoutMonthPage(). Fonts are measured in points, the layout answers with boxes and arcs
 * in points, and these are scaled to the device's pixels and drawn. Measuring and drawing both
 * take their fonts from FontOf(), so the text fits the boxes computed for it. The painting order
 * matters: cell lines, grey patches, marks, then text, each over the one before.
 */
#include "shell/month_page_print.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include "notes/month_page.h"
#include "notes/occurrences.h"
#include "platform/arc_geometry.h"
#include "platform/text_codec.h"

namespace {

// The window's grey, behind the day numbers and their moon marks.
const QColor kFace(0xc0, 0xc0, 0xc0);
const QColor kLines(0x60, 0x60, 0x60);
constexpr double kPointsPerInch = 72;
// Points by which a moon mark's ring stands past its number's box.
constexpr double kMarkOverhang = 2.5;

// A size changed here changes the layout too, since the line heights and text widths are measured
// with these same fonts.
QFont FontOf(notes::PageFont font) {
  QFont face(QStringLiteral("DejaVu Sans"));
  switch (font) {
    case notes::PageFont::Caption:
      face.setPointSizeF(20);
      face.setBold(true);
      break;
    case notes::PageFont::Heading:
      face.setPointSizeF(9.5);
      face.setBold(true);
      break;
    case notes::PageFont::DayNumber:
      face.setPointSizeF(10);
      face.setBold(true);
      break;
    case notes::PageFont::Note:
      face.setPointSizeF(8);
      break;
  }
  return face;
}

}  // namespace

// The measurement system decides the paper: Letter for the US one, A4 for the others, the British
// imperial one included. Margins of 36 points are half an inch, which leaves about 770 by 523
// points of a landscape A4 page.
QPageLayout DefaultMonthPageLayout() {
  const bool inches = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
  return QPageLayout(QPageSize(inches ? QPageSize::Letter : QPageSize::A4),
                     QPageLayout::Landscape, QMarginsF(36, 36, 36, 36), QPageLayout::Point);
}

bool PaintMonthPage(QPagedPaintDevice& device, const calendar::CalendarCursor& cursor,
                    const notes::NotesStore& store, const notes::EventsStore& events) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // The layout is in points; the device counts its own pixels.
  const double scale = device.logicalDpiX() / kPointsPerInch;
  // Each axis has its own factor, as the two resolutions may differ. At 1200 dpi it is 1200 / 72,
  // about 16.7 pixels a point.
  const double scaleY = device.logicalDpiY() / kPointsPerInch;
  notes::PageFonts fonts;
  // The index is cast to PageFont, so its values must run from 0 to kPageFonts - 1. The metrics
  // are in device pixels, and the division brings them back to points.
  for (int i = 0; i < notes::kPageFonts; ++i) {
    fonts.lineHeight[i] = QFontMetricsF(FontOf(static_cast<notes::PageFont>(i)), &device).height() / scaleY;
  }
  // Measures text for the layout, in points. It holds the device by reference, so it must not be
  // kept beyond this call.
  fonts.width = [&device, scale](notes::PageFont font, std::string_view text) {
    return QFontMetricsF(FontOf(font), &device).horizontalAdvance(platform::FromUtf8(text)) / scale;
  };
  // Only the size of this area is used: the boxes count from the painter's origin, which Qt puts
  // at the corner inside the margins unless the device is set to full page.
  const QRectF area = device.pageLayout().paintRect(QPageLayout::Point);
  const calendar::YearMonth month = cursor.ShownMonth();
  const calendar::Date first{month.year, month.month, 1};
  const calendar::Date last{month.year, month.month, month.Days()};
  const notes::MonthPage page =
      notes::LayoutMonthPage(cursor, store, area.width(), area.height(), fonts,
                             notes::OccurrencesIn(events, first, last));

  const auto rect = [&](const notes::PageBox& box) {
    return QRectF(box.x * scale, box.y * scaleY, box.width * scale, box.height * scaleY);
  };
  painter.setRenderHint(QPainter::Antialiasing, true);
  // Pen widths need scaling as well: 0.5 points is about 8 pixels at 1200 dpi, while an unscaled
  // 0.5 would be a hairline.
  painter.setPen(QPen(kLines, 0.5 * scale));
  for (const notes::PageBox& cell : page.cells) painter.drawRect(rect(cell));
  // The day numbers stand on the window's grey, where its white marks show;
  // the grey reaches a little past the number, as a mark's ring does (the
  // layout keeps kPad free around it).
  for (const notes::PageText& text : page.texts) {
    // This first pass over the texts lays only the patches. The numbers wait for the second pass,
    // because the marks must come between the two.
    if (text.font != notes::PageFont::DayNumber) continue;
    const QRectF box = rect(text.box);
    painter.fillRect(box.adjusted(-kMarkOverhang * scale, -kMarkOverhang * scaleY,
                                  kMarkOverhang * scale, kMarkOverhang * scaleY),
                     kFace);
  }
  painter.setBrush(Qt::NoBrush);
  for (const notes::PageArc& arc : page.marks) {
    // The shape takes whole pixels. The right and bottom edges are summed before they are cut to
    // whole numbers, so the loss stays under one pixel: a left of 10.6 and a width of 5.6 give 16,
    // where cutting each first would give 15.
    const platform::ArcShape shape{
        static_cast<int>(arc.box.x * scale), static_cast<int>(arc.box.y * scaleY),
        static_cast<int>((arc.box.x + arc.box.width) * scale),
        static_cast<int>((arc.box.y + arc.box.height) * scaleY),
        static_cast<int>(arc.startX * scale), static_cast<int>(arc.startY * scaleY),
        static_cast<int>(arc.endX * scale), static_cast<int>(arc.endY * scaleY), 0};
    const platform::QtArc qt = platform::ToQtArc(shape);
    painter.setPen(QPen(arc.blue ? QColor(0, 0, 0xff) : QColor(Qt::white), 1.2 * scale));
    painter.drawArc(qt.rect, qt.startAngle, qt.spanAngle);
  }
  // The pen still has the last mark's colour and must be reset before the text is drawn.
  painter.setPen(Qt::black);
  for (const notes::PageText& text : page.texts) {
    painter.setFont(FontOf(text.font));
    const Qt::Alignment align = (text.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    painter.drawText(rect(text.box), static_cast<int>(align) | Qt::TextSingleLine,
                     platform::FromUtf8(text.text));
  }
  // Ending the painter by hand lets a failure to finish reach the caller; its destructor would end
  // it without a word.
  return painter.end();
}
