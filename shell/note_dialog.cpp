#include "shell/note_dialog.h"

#include "notes/note_time.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "resources/templates.h"

namespace {
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kHelpButton = 998;
constexpr int kTimeField = 201;
constexpr int kNoteField = 202;
constexpr unsigned long kNoteHelpContext = 40;

// Buttons act on their click only.
template <typename Handler>
auto OnClick(Handler handler) {
  return [handler](int code) {
    if (code == platform::kNotifyClick) handler();
  };
}
}  // namespace

TNoteDialog::TNoteDialog(EntryBuffers& entry, QWidget* parent)
    : platform::Dialog(kNotesTemplate, parent), entry_(entry) {
  OnNotify(kOk, OnClick([this] { Ok(); }));
  OnNotify(kCancel, OnClick([this] { Cancel(); }));
  OnNotify(kHelpButton, OnClick([this] { HandleHelp(); }));
}

void TNoteDialog::SetupWindow() {
  SetControlText(kTimeField, entry_.time);
  SetControlText(kNoteField, entry_.note);
}

void TNoteDialog::Ok() {
  TimeOfDay time{};
  if (!ReadTimeField(ControlText(kTimeField).substr(0, 9), time)) {
    platform::MessageBox(this, kTimeSyntaxMessage, kTimeSyntaxCaption, platform::MessageIcon::Stop);
    return;
  }
  SetEntryTime(entry_, TimeText(time.hour, time.minute));
  SetEntryNote(entry_, ControlText(kNoteField));
  EndDialog(platform::kResultOk);
}

void TNoteDialog::Cancel() {
  EndDialog(platform::kResultCancel);
}

void TNoteDialog::HandleHelp() {
  platform::ShowHelp(this, "VESPRIA.HLP", kNoteHelpContext);
}
