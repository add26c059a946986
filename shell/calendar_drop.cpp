/*
 * Turns what a drop carries into calendar files to import or, failing those, into calendar text,
 * going by names and formats alone.
 */
#include "shell/calendar_drop.h"

#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

bool IsCalendarFileName(const QString& path) {
  if (path.endsWith(".ics", Qt::CaseInsensitive)) return true;
  const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
  return type.inherits(kCalendarMimeType);
}

CalendarDrop CalendarDropOf(const QMimeData& data) {
  CalendarDrop drop;
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) continue;  // nothing is fetched from elsewhere
    const QString path = url.toLocalFile();
    if (!path.isEmpty() && IsCalendarFileName(path)) {
      drop.files << QFileInfo(path).absoluteFilePath();
    }
  }
  // Files come first: the text is taken only when no URL passed the checks, so a drop never yields
  // both.
  if (drop.files.isEmpty() && data.hasFormat(kCalendarMimeType)) {
    drop.text = data.data(kCalendarMimeType);
  }
  return drop;
}
