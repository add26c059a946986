#pragma once
#include <QDialog>
#include <functional>
#include <vector>

#include "calendar/date.h"
#include "notes/agenda.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;

// Select, Agenda: the coming days' items, day by day, a heading before each
// day that has any. Enter or a double-click on a line (or OK) goes to its
// day. The listing is the caller's; the dialog only shows it.
class TAgendaDialog : public QDialog {
  Q_OBJECT
 public:
  using Lister = std::function<std::vector<notes::AgendaDay>(int days)>;
  // The days it offers to list, in the Days box's order.
  static constexpr int kDayChoices[] = {1, 7, 14, 31};

  TAgendaDialog(const calendar::Date& from, Lister list, QWidget* parent);

  // After OK: the day to show.
  calendar::Date Chosen() const { return chosen_; }

 private:
  void Fill();
  void GoTo(QListWidgetItem* line);

  Lister list_;
  calendar::Date from_;
  calendar::Date chosen_;
  QComboBox* days_ = nullptr;
  QListWidget* lines_ = nullptr;
};
