/*
 * Collects the options of a search: its period, its direction, two phrases and whether both must
 * match. The option buttons write into the caller's object as they are clicked, the phrases only
 * on OK. After Cancel the object can therefore hold new options beside the old phrases, and the
 * caller has to go by the dialog's result.
 */
#include "shell/search_dialog.h"

#include "platform/help.h"
#include "resources/diary_templates.h"
#include "resources/help_book.h"
#include "resources/ids.h"
#include "shell/click_handler.h"

namespace {
namespace search = id::search;

// Each option button writes one value into one field when it is clicked.
struct OptionButton {
  int control;
  // A pointer to member, so one handler serves all the fields.
  int16_t diary::SearchOptions::*field;
  int16_t value;
};

// Periods are counted in months, so 5 years is 5 * 12 = 60.
constexpr OptionButton kOptionButtons[] = {
    {search::kPeriod1Month, &diary::SearchOptions::periodMonths, 1},
    {search::kPeriod2Months, &diary::SearchOptions::periodMonths, 2},
    {search::kPeriod3Months, &diary::SearchOptions::periodMonths, 3},
    {search::kPeriod6Months, &diary::SearchOptions::periodMonths, 6},
    {search::kPeriod1Year, &diary::SearchOptions::periodMonths, 12},
    {search::kPeriod2Years, &diary::SearchOptions::periodMonths, 24},
    {search::kPeriod3Years, &diary::SearchOptions::periodMonths, 36},
    {search::kPeriod5Years, &diary::SearchOptions::periodMonths, 60},
    {search::kPeriodAll, &diary::SearchOptions::periodMonths, diary::kAllPeriodMonths},
    {search::kBack, &diary::SearchOptions::backward, 1},
    {search::kForward, &diary::SearchOptions::backward, 0},
    {search::kBothPhrases, &diary::SearchOptions::bothPhrases, 1},
    {search::kEitherPhrase, &diary::SearchOptions::bothPhrases, 0},
};
}  // namespace

TSearchDialog::TSearchDialog(diary::SearchOptions& options, QWidget* parent)
    : platform::Dialog(kSearchTemplate, parent), options_(options) {
  for (const OptionButton& button : kOptionButtons) {
    // The row is copied into the handler, which runs after the loop has ended.
    OnNotify(button.control, OnClick([this, button] { options_.*button.field = button.value; }));
  }
  OnNotify(id::kOk, OnClick([this] { Ok(); }));
  OnNotify(id::kCancel, OnClick([this] { Cancel(); }));
  OnNotify(id::kHelp, OnClick([this] { HandleHelp(); }));
}

// Each opening sets the options afresh, whatever the caller's object held. Ok does not read the
// radio buttons, so the marks set here and the values below must agree: a different opening mark
// needs its value changed too.
void TSearchDialog::SetupWindow() {
  CheckRadioButton(search::kPeriod1Month, search::kPeriodAll, search::kPeriod1Month);
  CheckRadioButton(search::kBothPhrases, search::kEitherPhrase, search::kEitherPhrase);
  CheckRadioButton(search::kBack, search::kForward, search::kBack);
  options_.periodMonths = 1;
  options_.bothPhrases = 0;
  options_.backward = 1;
}

void TSearchDialog::Ok() {
  diary::SetSearchPhrases(options_, ControlText(search::kPhrase1), ControlText(search::kPhrase2));
  EndDialog(platform::kResultOk);
}

void TSearchDialog::Cancel() {
  EndDialog(platform::kResultCancel);
}

void TSearchDialog::HandleHelp() {
  platform::ShowHelp(this, kHelpFile, id::help::kSearch);
}
