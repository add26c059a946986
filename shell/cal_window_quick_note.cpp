// Edit, Quick Note (Ctrl+Shift+N): a note from one line of quick entry,
// filed on its day, which the calendar then shows.
#include "calendar/clock.h"
#include "calendar/opening_day.h"
#include "notes/event_dialog.h"
#include "notes/note_placing.h"
#include "platform/message_box.h"
#include "shell/cal_window.h"
#include "shell/quick_note_dialog.h"

void TCalWindow::CMQuickNote() {
  TQuickNoteDialog dialog(calendar::ReadLocalClock().date, this);
  const bool ok = dialog.exec() == QDialog::Accepted;
  SetRedrawTimer();
  if (!ok) return;
  const notes::QuickEntry& entry = dialog.Entry();
  const std::optional<calendar::CalendarCursor> day = calendar::CursorOfDate(entry.date);
  if (!day || !ShowCursor(*day)) return;
  const notes::EventNote note = notes::EventNoteOf(entry);
  if (notes::IsPlainNote(note)) {
    EnsureMonthLoaded();
    // Placed as an import places a note: a taken time goes to the next free
    // one of its hour, and a note already there is not filed twice.
    const notes::PlacedNote placed =
        notes::PlaceNote(state_.notes, entry.date, entry.time, entry.note);
    if (placed.placing == notes::Placing::Full || placed.placing == notes::Placing::StoreFull) {
      platform::MessageBox(this,
                           placed.placing == notes::Placing::Full
                               ? "Every time of this hour holds a note already."
                               : "This month already holds as many notes as it can.",
                           "Vespria", platform::MessageIcon::Exclamation);
    }
  } else if (EventEditMade(notes::AddEventNote(state_.events, note))) {
    SaveChangedEvents();
  }
  DayList.Select(-1);
  ListDay();
}
