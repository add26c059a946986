#pragma once
#include <QString>

#include "calendar/calendar_cursor.h"
#include "notes/events_file.h"
#include "notes/notes_store.h"

class QPagedPaintDevice;
class QPageLayout;

// The printed month: its page computed by notes::LayoutMonthPage with the
// fonts of the device it goes to, and painted there.

// A4 or, where the locale measures in inches (the United States), Letter;
// landscape, half-inch margins.
QPageLayout DefaultMonthPageLayout();

// Paints the cursor's month with the store's notes, and the repeating and
// all-day notes of events that fall in it, on one page of device (a printer
// or a PDF writer), within its printable area. False when the device cannot
// be painted on (a file that cannot be written).
bool PaintMonthPage(QPagedPaintDevice& device, const calendar::CalendarCursor& cursor,
                    const notes::NotesStore& store, const notes::EventsStore& events);
