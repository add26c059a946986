/*
 * Lists the coming days' notes and hands back the day of the line picked. The constructor builds
 * the widgets and then calls Fill, which asks the caller's lister for the number of days chosen in
 * the box and rebuilds the list; a change of that box runs Fill again. Fill stores a day number on
 * the lines, headings included, and GoTo turns it back into a date, keeps it in chosen_ and
 * accepts the dialog.
 */
#include "shell/agenda_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "notes/event_lines.h"
#include "platform/dialog_buttons.h"
#include "platform/help.h"
#include "platform/help_key.h"
#include "platform/text_codec.h"
#include "resources/help_book.h"
#include "resources/ids.h"

namespace {

constexpr const char* kCaption = "Agenda";
constexpr int kDateRole = Qt::UserRole;  // the line's day as its day number

// "9:30 AM  ↻ Standup", and what a screen reader says for it.
QListWidgetItem* ItemLine(const notes::AgendaItem& item) {
  const std::string time = notes::AgendaTimeText(item);
  const std::string mark = item.repeating ? std::string(notes::kRepeatMark) + " " : "";
  auto* line = new QListWidgetItem("    " + platform::FromUtf8(time + "  " + mark + item.text));
  // The spoken text says the repeat in words instead of by the mark, and adds the calendar's name,
  // which the visible line leaves out.
  line->setData(Qt::AccessibleTextRole,
                platform::FromUtf8(time + " " + item.text + (item.repeating ? ". Repeats." : "") +
                                   " In " + item.calendar + "."));
  return line;
}

}  // namespace

TAgendaDialog::TAgendaDialog(const calendar::Date& from, Lister list, QWidget* parent)
    : QDialog(parent), list_(std::move(list)), from_(from), chosen_(from) {
  setWindowTitle(kCaption);
  setObjectName("Agenda");
  days_ = new QComboBox(this);
  days_->setObjectName("days");
  days_->setAccessibleName("Days");
  for (int days : kDayChoices) days_->addItem(QString::number(days), days);
  // Set before the change signal is connected below, so this does not call Fill, which needs
  // lines_, not yet created here.
  days_->setCurrentIndex(days_->findData(notes::kAgendaDefaultDays));
  auto* daysLabel = new QLabel("&Days:", this);
  daysLabel->setBuddy(days_);
  lines_ = new QListWidget(this);
  lines_->setObjectName("agenda");
  lines_->setAccessibleName("Agenda");
  lines_->setAccessibleDescription("The coming days' notes; Enter goes to a line's day");
  lines_->setMinimumSize(360, 280);
  auto* linesLabel = new QLabel("&Coming:", this);
  linesLabel->setBuddy(lines_);

  const auto help = [this] { platform::ShowHelp(this, kHelpFile, id::help::kAgenda); };
  QDialogButtonBox* buttons = platform::OkCancelHelpBox(*this, help);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { GoTo(lines_->currentItem()); });
  connect(lines_, &QListWidget::itemActivated, this, [this](QListWidgetItem* line) { GoTo(line); });
  connect(days_, &QComboBox::currentIndexChanged, this, [this] { Fill(); });
  platform::HelpOnF1(this, help);

  auto* top = new QHBoxLayout;
  top->addWidget(daysLabel);
  top->addWidget(days_);
  top->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(linesLabel);
  layout->addWidget(lines_);
  layout->addWidget(buttons);
  Fill();
  lines_->setFocus();
}

void TAgendaDialog::Fill() {
  lines_->clear();
  const std::vector<notes::AgendaDay> agenda = list_(days_->currentData().toInt());
  for (const notes::AgendaDay& day : agenda) {
    if (day.items.empty()) continue;
    auto* heading = new QListWidgetItem(platform::FromUtf8(notes::AgendaDayHeading(day.date)));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    lines_->addItem(heading);
    for (const notes::AgendaItem& item : day.items) lines_->addItem(ItemLine(item));
    // The day's heading and items are the last items.size() + 1 rows. With 3 items and 10 rows in
    // the list by now, row starts at 10 - 1 - 3 = 6, the heading, and runs to 9.
    for (int row = lines_->count() - 1 - static_cast<int>(day.items.size()); row < lines_->count();
         ++row) {
      lines_->item(row)->setData(kDateRole,
                                 QVariant::fromValue<qlonglong>(calendar::DayNumber(day.date)));
    }
  }
  // The placeholder carries the starting day, so picking it gives a valid day too.
  if (lines_->count() == 0) {
    auto* none = new QListWidgetItem("Nothing in these days.");
    none->setData(kDateRole, QVariant::fromValue<qlonglong>(calendar::DayNumber(from_)));
    lines_->addItem(none);
  }
  lines_->setCurrentRow(0);
}

void TAgendaDialog::GoTo(QListWidgetItem* line) {
  // OK passes the current item, which is null when no line is current; the dialog then stays open.
  if (!line) return;
  chosen_ = calendar::DateOfDayNumber(line->data(kDateRole).toLongLong());
  accept();
}
