#pragma once
#include <vector>

#include "notes/entry_buffers.h"
#include "notes/events_edit.h"
#include "platform/dialog.h"

// "Enter Time and Note": shows the entry buffers and the note's repeat, and
// on OK writes back the normalised time, the note and the repeat. Any other
// end leaves them as they were. With "All day" ticked the time field is not
// read and the entry time stays as it was.
class TNoteDialog : public platform::Dialog {
  Q_OBJECT
 public:
  // repeat: the note's day (which names the monthly choices), All day, its
  // repeat and last day; a Custom repeat is offered as "Custom (from import)".
  TNoteDialog(notes::EntryBuffers& entry, notes::EventNote& repeat, QWidget* parent);

 protected:
  void SetupWindow() override;

 private:
  void Ok();
  void Cancel();
  void HandleHelp();
  // The time field goes with All day, the end with a repeat that can end.
  void EnableRepeatControls();
  notes::RepeatChoice ChosenRepeat() const;

  notes::EntryBuffers& entry_;
  notes::EventNote& repeat_;
  std::vector<notes::RepeatChoice> choices_;
};
