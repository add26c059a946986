// Repeating and all-day notes on the schedule: filing a new one from the
// note dialog, and opening, deleting or cutting one day of one, which asks
// which days the change takes. Every rule is the core's; this only asks,
// shows and files.
#include "calendar/clock.h"
#include "notes/clipboard_rules.h"
#include "notes/entry_buffers.h"
#include "notes/event_dialog.h"
#include "notes/note_time.h"
#include "platform/message_box.h"
#include "shell/cal_window.h"
#include "shell/repeat_scope_dialog.h"

namespace {

bool Repeats(const notes::Occurrence& occurrence) {
  return occurrence.repeat != notes::RepeatChoice::Never || occurrence.exception;
}

// The dialog's time and note, as the entry buffers hold them after OK.
void TakeEntry(const notes::EntryBuffers& entry, notes::EventNote& note) {
  if (!note.allDay) {
    const notes::SlotTime time = notes::SlotOfTime(entry.time);
    note.hour = time.hour;
    note.minute = time.minute;
  } else {
    note.hour = 0;
    note.minute = 0;
  }
  note.text = entry.note;
}

std::optional<notes::EditScope> AskScope(const std::string& question, QWidget* parent) {
  TRepeatScopeDialog dialog(question, parent);
  return dialog.Ask();
}

std::string AboutNote(const char* verb, const notes::Occurrence& occurrence) {
  return std::string(verb) + " the repeating note \"" + occurrence.text + "\" (here on " +
         calendar::IsoText(occurrence.date) + ")";
}

}  // namespace

const notes::Occurrence* TCalWindow::OccurrenceOfLine(int line) const {
  // The list is emptied on a month move without a new listing; its lines
  // are then no longer the rows'.
  if (line < 0 || line >= static_cast<int>(dayRows_.size()) ||
      DayList.Count() != static_cast<int>(dayRows_.size()) ||
      DayList.Text(line) != dayRows_[line].text) {
    return nullptr;
  }
  const auto& occurrence = dayRows_[line].occurrence;
  return occurrence ? &*occurrence : nullptr;
}

bool TCalWindow::EventEditMade(const notes::EventEdit& edit) {
  if (edit.ok) return true;
  platform::MessageBox(this, edit.error, "Vespria", platform::MessageIcon::Exclamation);
  return false;
}

void TCalWindow::FileDialogNote(const notes::EventNote& repeat, const std::string& noteLine) {
  if (notes::IsPlainNote(repeat)) {
    MarkChanged();
    StoreNote();
    return;
  }
  notes::EventNote note = repeat;
  TakeEntry(state_.entry, note);
  state_.entry = notes::EntryBuffers{};
  if (!EventEditMade(notes::AddEventNote(state_.events, note))) return;
  SaveChangedEvents();
  DayList.Select(-1);
  if (noteLine.empty()) {
    ListDay();
    return;
  }
  // The day's own note became the repeat: it leaves the month.
  EnsureMonthLoaded();
  AfterStore(notes::RemoveNoteOfLine(state_.notes, state_.calendar, state_.entry, noteLine));
}

void TCalWindow::FilePlainNote(const notes::PlainNote& note) {
  state_.entry = notes::EntryBuffers{};
  notes::SetEntryTime(state_.entry, notes::TimeText(note.hour, note.minute));
  notes::SetEntryNote(state_.entry, note.text);
  MarkChanged();
  StoreNote();
}

void TCalWindow::OpenOccurrence(const notes::Occurrence& occurrence) {
  const notes::EventNote before = notes::EventNoteOf(state_.events, occurrence);
  notes::EventNote repeat = before;
  state_.entry = notes::EntryBuffers{};
  if (occurrence.allDay) {
    // Should the tick go, the time field proposes the clock's time, as for a new note.
    const calendar::LocalClock now = calendar::ReadLocalClock();
    notes::ProposalFromClock(now.hour, now.minute, state_.entry);
  } else {
    notes::SetEntryTime(state_.entry, notes::TimeText(occurrence.hour, occurrence.minute));
  }
  notes::SetEntryNote(state_.entry, occurrence.text);
  const std::string shownText = state_.entry.note;
  if (!RunNoteDialog(repeat)) return;

  notes::EventNote after = repeat;
  TakeEntry(state_.entry, after);
  state_.entry = notes::EntryBuffers{};
  // A long text from another calendar is shown cut; left as shown, it stays whole.
  if (after.text == shownText) after.text = occurrence.text;
  if (notes::SameEventNote(before, after)) return;

  notes::EditScope scope = notes::EditScope::EveryDay;
  if (Repeats(occurrence)) {
    const auto asked = AskScope(AboutNote("Change", occurrence), this);
    if (!asked) return;
    scope = *asked;
  }
  notes::EventEdit edit;
  if (notes::IsPlainNote(after) && scope == notes::EditScope::EveryDay) {
    // No repeat and a time: the note goes to this day's month.
    edit = notes::DeleteOccurrence(state_.events, occurrence.uid, occurrence.original, scope);
    if (edit.ok) edit.plainNote = notes::PlainNote{occurrence.date, after.hour, after.minute, after.text};
  } else {
    edit = notes::ChangeOccurrence(state_.events, occurrence.uid, occurrence.original, scope, after);
  }
  if (!EventEditMade(edit)) return;
  SaveChangedEvents();
  DayList.Select(-1);
  if (edit.plainNote) {
    FilePlainNote(*edit.plainNote);
  } else {
    ListDay();
  }
}

bool TCalWindow::DeleteOccurrence(const notes::Occurrence& occurrence, const char* verb) {
  notes::EditScope scope = notes::EditScope::EveryDay;
  if (Repeats(occurrence)) {
    const auto asked = AskScope(AboutNote(verb, occurrence), this);
    if (!asked) return false;
    scope = *asked;
  }
  if (!EventEditMade(notes::DeleteOccurrence(state_.events, occurrence.uid, occurrence.original, scope))) {
    return false;
  }
  SaveChangedEvents();
  DayList.Select(-1);
  ListDay();
  return true;
}
