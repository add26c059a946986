/*
 * Asks whether an export takes everything or only the days between two dates. The check box
 * decides: ShowChoice enables the date fields only while it is cleared, and Period reads it first.
 * OK closes the dialog only with a usable choice, so Period should be read after the dialog was
 * accepted.
 */
#include "shell/export_period_dialog.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "calendar/calendar_cursor.h"
#include "platform/dialog_buttons.h"
#include "platform/help.h"
#include "platform/help_key.h"
#include "resources/help_book.h"
#include "resources/ids.h"

namespace {

QDateEdit* DateField(const QDate& date, const char* name, const char* description) {
  auto* field = new QDateEdit(date);
  field->setObjectName(name);
  field->setDisplayFormat("yyyy-MM-dd");
  field->setCalendarPopup(true);
  // A date outside the calendar's years is moved to the nearer end of the range.
  field->setDateRange(QDate(calendar::kFirstYear, 1, 1), QDate(calendar::kLastYear, 12, 31));
  field->setAccessibleName(description);
  return field;
}

}  // namespace

TExportPeriodDialog::TExportPeriodDialog(const calendar::Date& today, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle("Export Period");
  const QDate shown(today.year, today.month, today.day);
  all_ = new QCheckBox("&All notes and diary days");
  all_->setObjectName("all");
  all_->setAccessibleName("All notes and diary days");
  all_->setChecked(true);
  // Created without a parent; the dialog takes ownership when the layouts are installed.
  from_ = DateField(shown, "from", "From");
  to_ = DateField(shown, "to", "To");

  auto* dates = new QFormLayout;
  dates->addRow("&From:", from_);
  dates->addRow("&To:", to_);
  const auto help = [this] { platform::ShowHelp(this, kHelpFile, id::help::kExchange); };
  QDialogButtonBox* buttons = platform::OkCancelHelpBox(*this, help);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(all_);
  layout->addLayout(dates);
  layout->addWidget(buttons);

  connect(all_, &QCheckBox::toggled, this, [this] { ShowChoice(); });
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // Equal dates pass, as a period of one day. From 5 March to 4 March does not, and the dialog
    // stays open.
    if (all_->isChecked() || from_->date() <= to_->date()) accept();
  });
  platform::HelpOnF1(this, help);
  // The box was checked before its signal was connected, so the fields are set by hand here.
  ShowChoice();
}

void TExportPeriodDialog::ShowChoice() {
  from_->setEnabled(!all_->isChecked());
  to_->setEnabled(!all_->isChecked());
}

// No value means everything. The order of the dates is not checked here; OK has done that.
std::optional<calendar::Period> TExportPeriodDialog::Period() const {
  if (all_->isChecked()) return std::nullopt;
  const QDate from = from_->date();
  const QDate to = to_->date();
  return calendar::Period{{from.year(), from.month(), from.day()},
                          {to.year(), to.month(), to.day()}};
}
