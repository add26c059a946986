#pragma once
#include <QDialog>
#include <optional>

#include "calendar/date.h"
#include "notes/quick_entry.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Edit, Quick Note: one line of quick entry ("tomorrow 9:30 Dentist"), with
// what it reads as (day, time, repeat, note) shown below it as it is typed,
// or why it cannot be read. OK is offered only for a line that reads.
class TQuickNoteDialog : public QDialog {
  Q_OBJECT
 public:
  TQuickNoteDialog(const calendar::Date& today, QWidget* parent);

  // After OK: the note to file.
  const notes::QuickEntry& Entry() const { return *reading_.entry; }

 private:
  void Read();

  calendar::Date today_;
  notes::QuickEntryReading reading_;
  QLineEdit* line_ = nullptr;
  QLabel* reads_ = nullptr;
  QPushButton* ok_ = nullptr;
};
