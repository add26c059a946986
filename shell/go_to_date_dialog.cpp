/*
 * Opens with the selected day written in the field and, at OK, turns whatever text stands there
 * into a day. The text goes to the calendar's reader together with the locale's own reading of it,
 * and that verdict decides between closing with a new day and another try in the open dialog. The
 * day the dialog holds starts as the offered one and changes just before the dialog accepts.
 */
#include "shell/go_to_date_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "calendar/typed_date.h"
#include "platform/dialog_buttons.h"
#include "platform/help.h"
#include "platform/help_key.h"
#include "platform/message_box.h"
#include "resources/help_book.h"
#include "resources/ids.h"
#include "shell/locale_date.h"

namespace {
constexpr const char* kCaption = "Go to Date";
}  // namespace

TGoToDateDialog::TGoToDateDialog(const calendar::Date& selected, int thisYear, QWidget* parent)
    : QDialog(parent), thisYear_(thisYear), chosen_(selected) {
  setWindowTitle(kCaption);
  setObjectName("GoToDate");
  const QLocale locale;
  const QString example = LocaleDateText(selected, locale);
  field_ = new QLineEdit(example, this);
  field_->setObjectName("date");
  field_->setAccessibleName("Date");
  field_->setAccessibleDescription(
      QStringLiteral("A date as %1 or as %2").arg(example, QString::fromStdString(calendar::IsoText(selected))));
  // The whole example is selected, so the first key typed replaces it.
  field_->selectAll();
  auto* label = new QLabel(QStringLiteral("&Date (as %1 or as %2):")
                               .arg(example, QString::fromStdString(calendar::IsoText(selected))),
                           this);
  label->setBuddy(field_);

  const auto help = [this] { platform::ShowHelp(this, kHelpFile, id::help::kGoToDate); };
  QDialogButtonBox* buttons = platform::OkCancelHelpBox(*this, help);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { Ok(); });
  platform::HelpOnF1(this, help);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(field_);
  layout->addWidget(buttons);
}

void TGoToDateDialog::Ok() {
  const QLocale locale;
  // The locale's reading may be nothing, so the raw text goes along with it. The last argument is
  // the example the field opened with, since chosen_ has not changed yet.
  const calendar::TypedDate entry = calendar::ReadTypedDate(
      field_->text().toStdString(), LocaleDate(field_->text(), locale, thisYear_),
      LocaleDateText(chosen_, locale).toStdString());
  if (entry.result != calendar::TypedDateResult::Show) {
    platform::MessageBox(this, entry.message, kCaption, platform::MessageIcon::Exclamation);
    field_->setFocus();
    field_->selectAll();
    return;
  }
  chosen_ = entry.date;
  accept();
}
