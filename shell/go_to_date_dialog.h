#pragma once
#include <QDialog>

#include "calendar/date.h"

class QLineEdit;

// Select, Go to Date: asks for a date, typed as the user's locale writes it
// or as ISO (2026-12-17). OK with a text that names no day of the calendar's
// years tells why and keeps the dialog open.
class TGoToDateDialog : public QDialog {
  Q_OBJECT
 public:
  // Offers selected; today's year reads two-digit years.
  TGoToDateDialog(const calendar::Date& selected, int thisYear, QWidget* parent);

  // After OK: the date to show.
  calendar::Date Chosen() const { return chosen_; }

 private:
  void Ok();

  QLineEdit* field_ = nullptr;
  int thisYear_;
  calendar::Date chosen_;
};
