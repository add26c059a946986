#pragma once
#include <optional>
#include <string>

#include "notes/events_edit.h"
#include "platform/dialog.h"

// "Repeating Note": asked when one day of a repeating note is changed,
// deleted or cut: "Only this day", "This and all later days" or "Every
// day"; Cancel (or Esc) changes nothing.
class TRepeatScopeDialog : public platform::Dialog {
  Q_OBJECT
 public:
  // question: the first line, such as "Delete the repeating note "Choir"
  // (here on 2026-03-17)"; the dialog asks on "for which days?".
  TRepeatScopeDialog(std::string question, QWidget* parent);

  // Runs the dialog: the days chosen, or nothing after Cancel.
  std::optional<notes::EditScope> Ask();

 protected:
  void SetupWindow() override;

 private:
  std::string question_;
};
