// Cut, Copy, Paste and Delete of the selected line's note.
#include "notes/clipboard_rules.h"
#include "notes/entry_limits.h"
#include "notes/note_time.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "shell/cal_window.h"

// The commands branch on OccurrenceOfLine: a repeating or all-day note lives in state_.events, any
// other line is a plain note of the month in state_.notes. Occurrences are removed through
// DeleteOccurrence, which may ask how many days the change takes. Plain notes are found again by
// the text of their line, so that text is read before Select(-1) drops the selection. Copy changes
// no notes, and Paste writes only to the plain ones.
void TCalWindow::CMCopy() {
  const int selected = DayList.Selected();
  if (const notes::Occurrence* occurrence = OccurrenceOfLine(selected)) {
    const std::string text = occurrence->text;
    DayList.Select(-1);
    platform::SetClipboardText(text);
    return;
  }
  const std::string line = selected >= 0 ? DayList.Text(selected) : std::string();
  DayList.Select(-1);
  platform::SetClipboardText(notes::NotePartOfLine(line));
}

void TCalWindow::CMCut() {
  state_.entry = notes::EntryBuffers{};
  const int selected = DayList.Selected();
  // The pointer reaches into dayRows_, and DeleteOccurrence lists the day again before the text
  // goes to the clipboard, so the cut works on its own copy.
  if (const notes::Occurrence* found = OccurrenceOfLine(selected)) {
    // Cancelled, nothing is cut and the clipboard keeps what it had.
    const notes::Occurrence occurrence = *found;
    if (DeleteOccurrence(occurrence, "Cut")) platform::SetClipboardText(occurrence.text);
    return;
  }
  const std::string line = selected >= 0 ? DayList.Text(selected) : std::string();
  DayList.Select(-1);
  platform::SetClipboardText(notes::NotePartOfLine(line));
  if (selected >= 0) {
    // After a month move the notes may still be unread; the removal needs them in memory.
    EnsureMonthLoaded();
    AfterStore(notes::RemoveNoteOfLine(state_.notes, state_.calendar, state_.entry, line));
  }
}

void TCalWindow::CMDelete() {
  state_.entry = notes::EntryBuffers{};
  const int selected = DayList.Selected();
  if (selected < 0) return;
  if (const notes::Occurrence* found = OccurrenceOfLine(selected)) {
    DeleteOccurrence(notes::Occurrence(*found), "Delete");
    return;
  }
  const std::string line = DayList.Text(selected);
  DayList.Select(-1);
  EnsureMonthLoaded();
  AfterStore(notes::RemoveNoteOfLine(state_.notes, state_.calendar, state_.entry, line));
}

void TCalWindow::CMPaste() {
  const auto text = platform::ClipboardText();
  if (!text) return;
  // Cleared only once there is text to paste; an empty clipboard leaves the entry as it was.
  state_.entry = notes::EntryBuffers{};
  const int selected = DayList.Selected();
  if (selected < 0) return;
  std::string line = DayList.Text(selected);
  if (const notes::Occurrence* occurrence = OccurrenceOfLine(selected)) {
    // A paste is a plain note of the day, at the repeat's time; an all-day line has none.
    if (occurrence->allDay) return;
    // For a repeat at 9:30 the line is reduced to that time, so the repeat's own text plays no
    // part and the repeat stays unchanged.
    line = notes::TimeText(occurrence->hour, occurrence->minute);
  }
  EnsureMonthLoaded();
  const notes::StoreResult result =
      notes::PasteNoteOnLine(state_.notes, state_.calendar, state_.entry, line, *text);
  AfterStore(result);
  // Only a stored paste is reported as cut; other results are left to AfterStore.
  if (result == notes::StoreResult::Stored && notes::PastedNoteIsCut(*text)) {
    platform::MessageBox(this,
                         "A note keeps at most " + std::to_string(notes::kEntryNoteLength) +
                             " characters; the pasted text was cut to \"" +
                             notes::PastedNote(*text) + "\".",
                         "Vespria", platform::MessageIcon::Exclamation);
  }
}
