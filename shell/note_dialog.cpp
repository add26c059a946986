/*
 * Edits one note's time, text and repeat, working on two objects the caller owns. The constructor
 * wires the controls, SetupWindow fills them from those objects, and EnableRepeatControls keeps
 * the usable fields in step with the ticks and the chosen repeat. Ok makes all its checks before
 * its first write, so a refused entry leaves the dialog open and the caller's data untouched.
 */
#include "shell/note_dialog.h"

#include "notes/entry_buffers.h"
#include "notes/entry_limits.h"
#include "notes/event_dialog.h"
#include "notes/note_time.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "resources/help_book.h"
#include "resources/ids.h"
#include "resources/templates.h"
#include "shell/click_handler.h"

// Both references are kept, so the caller's objects must outlive the dialog. Only handlers are
// attached here; the controls get their contents in SetupWindow.
TNoteDialog::TNoteDialog(notes::EntryBuffers& entry, notes::EventNote& repeat, QWidget* parent)
    : platform::Dialog(kNotesTemplate, parent), entry_(entry), repeat_(repeat) {
  OnNotify(id::kOk, OnClick([this] { Ok(); }));
  OnNotify(id::kCancel, OnClick([this] { Cancel(); }));
  OnNotify(id::kHelp, OnClick([this] { HandleHelp(); }));
  OnNotify(id::notes::kAllDay, OnClick([this] { EnableRepeatControls(); }));
  // Clearing the tick leaves the date text in place, so a second tick brings back what was typed
  // and not the note's day.
  OnNotify(id::notes::kUntil, OnClick([this] {
             // A first tick proposes the note's own day, to be moved on.
             if (IsButtonChecked(id::notes::kUntil) && ControlText(id::notes::kUntilDate).empty()) {
               SetControlText(id::notes::kUntilDate, calendar::IsoText(repeat_.date));
             }
             EnableRepeatControls();
           }));
  OnNotify(id::notes::kRepeat, [this](int code) {
    if (code == platform::kNotifySelChange) EnableRepeatControls();
  });
}

void TNoteDialog::SetupWindow() {
  // The note part's limit is the core's count of characters, so the field
  // never takes what the note would lose.
  LimitControlText(id::notes::kNoteField, [](std::string_view note) {
    return notes::FittedNote(note).size() == note.size();
  });
  SetControlText(id::notes::kTimeField, entry_.time);
  SetControlText(id::notes::kNoteField, entry_.note);

  // The list shows its words in the order of choices_, because ChosenRepeat uses the selected
  // position as an index into it. Reordering one without the other would save a different repeat
  // from the one shown.
  choices_ = notes::RepeatChoicesOffered(repeat_.repeat == notes::RepeatChoice::Custom);
  std::vector<std::string> words;
  // Stays at the first choice if the note's repeat is not among those offered.
  int shown = 0;
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    words.push_back(notes::RepeatChoiceWords(choices_[i], repeat_.date));
    if (choices_[i] == repeat_.repeat) shown = static_cast<int>(i);
  }
  SetChoices(id::notes::kRepeat, words);
  SelectChoice(id::notes::kRepeat, shown);
  CheckButton(id::notes::kAllDay, repeat_.allDay);
  CheckButton(id::notes::kUntil, repeat_.until.has_value());
  SetControlText(id::notes::kUntilDate, repeat_.until ? calendar::IsoText(*repeat_.until) : "");
  // Comes last, since it reads the ticks and the selection back from the controls set above.
  EnableRepeatControls();
}

// With nothing selected, or before SetupWindow has filled choices_, the index is out of range and
// the answer is Never, so callers need no check of their own.
notes::RepeatChoice TNoteDialog::ChosenRepeat() const {
  const int chosen = SelectedChoice(id::notes::kRepeat);
  return chosen >= 0 && chosen < static_cast<int>(choices_.size()) ? choices_[chosen]
                                                                   : notes::RepeatChoice::Never;
}

void TNoteDialog::EnableRepeatControls() {
  EnableControl(id::notes::kTimeField, !IsButtonChecked(id::notes::kAllDay));
  // A custom rule keeps its own end, as it came.
  const notes::RepeatChoice repeat = ChosenRepeat();
  const bool canEnd = repeat != notes::RepeatChoice::Never && repeat != notes::RepeatChoice::Custom;
  EnableControl(id::notes::kUntil, canEnd);
  // Ok takes this enabled state as the sign that an end date is wanted, so a change to the
  // condition also changes what is saved.
  EnableControl(id::notes::kUntilDate, canEnd && IsButtonChecked(id::notes::kUntil));
}

void TNoteDialog::Ok() {
  const bool allDay = IsButtonChecked(id::notes::kAllDay);
  notes::TimeOfDay time{};
  // Only the first kEntryTimeSize characters are read; what follows them has no say in whether the
  // time is valid.
  if (!allDay &&
      !notes::ReadTimeField(ControlText(id::notes::kTimeField).substr(0, notes::kEntryTimeSize),
                            time)) {
    platform::MessageBox(this, notes::kTimeSyntaxMessage, notes::kTimeSyntaxCaption,
                         platform::MessageIcon::Stop);
    return;
  }
  const notes::RepeatChoice repeat = ChosenRepeat();
  std::optional<calendar::Date> until;
  // When the field is disabled, until stays empty, and saving a repeat other than Custom then
  // clears an end the note had before.
  if (ControlEnabled(id::notes::kUntilDate)) {
    until = calendar::ParseIsoDate(ControlText(id::notes::kUntilDate));
    if (!until) {
      platform::MessageBox(this,
                           "Enter the last day of the repeat as YYYY-MM-DD, for example " +
                               calendar::IsoText(calendar::Date{repeat_.date.year, 12, 31}) + ".",
                           "Vespria", platform::MessageIcon::Stop);
      return;
    }
    // The note's own day is accepted as the last one: for a note on 2026-03-17, an end on
    // 2026-03-17 passes and 2026-03-16 is refused.
    if (*until < repeat_.date) {
      platform::MessageBox(this, "The repeat cannot end before the note's day, " +
                                     calendar::IsoText(repeat_.date) + ".",
                           "Vespria", platform::MessageIcon::Stop);
      return;
    }
  }
  if (!allDay) notes::SetEntryTime(entry_, notes::TimeText(time.hour, time.minute));
  notes::SetEntryNote(entry_, ControlText(id::notes::kNoteField));
  repeat_.allDay = allDay;
  repeat_.repeat = repeat;
  // A custom rule keeps the end it came with.
  if (repeat != notes::RepeatChoice::Custom) repeat_.until = until;
  EndDialog(platform::kResultOk);
}

void TNoteDialog::Cancel() {
  EndDialog(platform::kResultCancel);
}

void TNoteDialog::HandleHelp() {
  platform::ShowHelp(this, kHelpFile, id::help::kNotes);
}
