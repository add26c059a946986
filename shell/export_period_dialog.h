#pragma once
#include <QDialog>
#include <optional>

#include "calendar/period.h"

class QCheckBox;
class QDateEdit;

// Asks which days File, Export takes: all of them (the default), or the days
// from one date to another, both included.
class TExportPeriodDialog : public QDialog {
  Q_OBJECT
 public:
  // The dates start on today, for a period the user narrows from there.
  TExportPeriodDialog(const calendar::Date& today, QWidget* parent = nullptr);

  // None for all; read after the dialog was accepted.
  std::optional<calendar::Period> Period() const;

 private:
  void ShowChoice();

  QCheckBox* all_;
  QDateEdit* from_;
  QDateEdit* to_;
};
