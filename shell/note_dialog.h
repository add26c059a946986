#pragma once
#include "notes/entry_buffers.h"
#include "platform/dialog.h"

// "Enter Time and Note": shows the entry buffers, and on OK writes back the
// normalised time and the note. Any other end leaves the buffers as they were.
class TNoteDialog : public platform::Dialog {
  Q_OBJECT
 public:
  TNoteDialog(notes::EntryBuffers& entry, QWidget* parent);

 protected:
  void SetupWindow() override;

 private:
  void Ok();
  void Cancel();
  void HandleHelp();

  notes::EntryBuffers& entry_;
};
