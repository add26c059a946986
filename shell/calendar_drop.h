#pragma once
#include <QByteArray>
#include <QStringList>

class QMimeData;

// The MIME type of iCalendar data, in a drop and in the desktop entry.
inline constexpr const char* kCalendarMimeType = "text/calendar";

// What a drop on the calendar window brings to import: local calendar files
// (named .ics, or another name the MIME database gives to text/calendar), or
// a calendar's own text (text/calendar data, as a mail program drags an
// invitation). Anything else is no calendar drop.
struct CalendarDrop {
  QStringList files;  // absolute local paths, in the drop's order
  QByteArray text;    // text/calendar data, when no file came
  bool IsEmpty() const { return files.isEmpty() && text.isEmpty(); }
};

// Looks at names and formats only: no file is opened while a drag passes.
CalendarDrop CalendarDropOf(const QMimeData& data);

// Whether a file name names a calendar file by its extension.
bool IsCalendarFileName(const QString& path);
