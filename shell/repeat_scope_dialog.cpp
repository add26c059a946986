/*
 * Asks which days of a repeating note a change is meant for. A scope button closes the dialog with
 * its own control id as the result, and Ask looks that id up in the same table to get the scope.
 */
#include "shell/repeat_scope_dialog.h"

#include "platform/help.h"
#include "resources/help_book.h"
#include "resources/ids.h"
#include "resources/templates.h"
#include "shell/click_handler.h"

namespace {

struct ScopeButton {
  int id;
  notes::EditScope scope;
};

// The constructor and Ask both go through this table, so a scope added here is wired and
// recognised at once.
constexpr ScopeButton kScopeButtons[] = {
    {id::scope::kOnlyThisDay, notes::EditScope::OnlyThisDay},
    {id::scope::kThisAndLater, notes::EditScope::ThisAndLater},
    {id::scope::kEveryDay, notes::EditScope::EveryDay},
};

}  // namespace

TRepeatScopeDialog::TRepeatScopeDialog(std::string question, QWidget* parent)
    : platform::Dialog(kRepeatScopeTemplate, parent), question_(std::move(question)) {
  for (const ScopeButton& button : kScopeButtons) {
    // The ids double as dialog results, so none may equal platform::kResultCancel, or Cancel would
    // be taken for a choice.
    OnNotify(button.id, OnClick([this, id = button.id] { EndDialog(id); }));
  }
  OnNotify(id::kCancel, OnClick([this] { EndDialog(platform::kResultCancel); }));
  OnNotify(id::kHelp,
           OnClick([this] { platform::ShowHelp(this, kHelpFile, id::help::kRepeats); }));
}

void TRepeatScopeDialog::SetupWindow() {
  SetControlText(id::scope::kQuestion, question_ + "\nfor which days?");
}

std::optional<notes::EditScope> TRepeatScopeDialog::Ask() {
  const int result = Execute();
  for (const ScopeButton& button : kScopeButtons) {
    if (result == button.id) return button.scope;
  }
  return std::nullopt;
}
