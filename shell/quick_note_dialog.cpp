/*
 * Reads the line again at each change and keeps the latest reading as the one source for the text
 * shown below, for whether OK is enabled and for the entry handed out. The day given at
 * construction stays fixed, so a word such as "tomorrow" is read against it for as long as the
 * dialog is open.
 */
#include "shell/quick_note_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "notes/entry_limits.h"
#include "platform/dialog_buttons.h"
#include "platform/help.h"
#include "platform/help_key.h"
#include "platform/text_codec.h"
#include "resources/help_book.h"
#include "resources/ids.h"

TQuickNoteDialog::TQuickNoteDialog(const calendar::Date& today, QWidget* parent)
    : QDialog(parent), today_(today) {
  setWindowTitle("Quick Note");
  setObjectName("QuickNote");
  line_ = new QLineEdit(this);
  line_->setObjectName("line");
  line_->setAccessibleName("Quick note");
  line_->setAccessibleDescription(
      "A day, a time and the note, such as: tomorrow 9:30 Dentist, or every monday 8:00 Standup");
  // A placeholder is a hint and not text, so the line still counts as empty.
  line_->setPlaceholderText("tomorrow 9:30 Dentist");
  auto* label = new QLabel("&Note (day, time, words):", this);
  label->setBuddy(line_);
  reads_ = new QLabel(this);
  reads_->setObjectName("reads");
  reads_->setAccessibleName("Reads as");
  reads_->setWordWrap(true);
  reads_->setMinimumWidth(360);

  const auto help = [this] { platform::ShowHelp(this, kHelpFile, id::help::kAgenda); };
  QDialogButtonBox* buttons = platform::OkCancelHelpBox(*this, help);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // Entry() dereferences the optional without a check, so the dialog must not be accepted while
    // there is no entry.
    if (reading_.entry) accept();
  });
  connect(line_, &QLineEdit::textChanged, this, [this] { Read(); });
  platform::HelpOnF1(this, help);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(line_);
  layout->addWidget(reads_);
  layout->addWidget(buttons);
  // No change of text has been signalled yet, so the first reading is done by hand. It has to come
  // after reads_ and ok_ are set, because Read() uses both.
  Read();
}

void TQuickNoteDialog::Read() {
  reading_ = notes::ReadQuickEntry(platform::ToUtf8(line_->text()), today_);
  std::string shown;
  if (reading_.entry) {
    shown = "Files: " + reading_.understood + ".";
    if (reading_.entry->cut) {
      shown += " (Cut to its first " + std::to_string(notes::kEntryNoteLength) + " characters.)";
    }
  } else if (!line_->text().trimmed().isEmpty()) {
    // A blank line gets no complaint, just an empty label. For another refused line, the part that
    // was understood follows the reason.
    shown = "Cannot read it: " + reading_.refusal + ".";
    if (!reading_.understood.empty()) shown += " Understood: " + reading_.understood + ".";
  }
  reads_->setText(platform::FromUtf8(shown));
  ok_->setEnabled(reading_.entry.has_value());
}
