#include "shell/note_dialog.h"

#include "notes/entry_buffers.h"
#include "notes/entry_limits.h"
#include "notes/note_time.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "resources/help_book.h"
#include "resources/ids.h"
#include "resources/templates.h"
#include "shell/click_handler.h"

TNoteDialog::TNoteDialog(notes::EntryBuffers& entry, QWidget* parent)
    : platform::Dialog(kNotesTemplate, parent), entry_(entry) {
  OnNotify(id::kOk, OnClick([this] { Ok(); }));
  OnNotify(id::kCancel, OnClick([this] { Cancel(); }));
  OnNotify(id::kHelp, OnClick([this] { HandleHelp(); }));
}

void TNoteDialog::SetupWindow() {
  // The note part's limit is the core's count of characters, so the field
  // never takes what the note would lose.
  LimitControlText(id::notes::kNoteField, [](std::string_view note) {
    return notes::FittedNote(note).size() == note.size();
  });
  SetControlText(id::notes::kTimeField, entry_.time);
  SetControlText(id::notes::kNoteField, entry_.note);
}

void TNoteDialog::Ok() {
  notes::TimeOfDay time{};
  if (!notes::ReadTimeField(ControlText(id::notes::kTimeField).substr(0, notes::kEntryTimeSize),
                            time)) {
    platform::MessageBox(this, notes::kTimeSyntaxMessage, notes::kTimeSyntaxCaption,
                         platform::MessageIcon::Stop);
    return;
  }
  notes::SetEntryTime(entry_, notes::TimeText(time.hour, time.minute));
  notes::SetEntryNote(entry_, ControlText(id::notes::kNoteField));
  EndDialog(platform::kResultOk);
}

void TNoteDialog::Cancel() {
  EndDialog(platform::kResultCancel);
}

void TNoteDialog::HandleHelp() {
  platform::ShowHelp(this, kHelpFile, id::help::kNotes);
}
