#pragma once
#include <optional>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "platform/dialog.h"

// Edit, "On This Day...": the notes of a day in earlier years, read from the
// month files and never written. A line chosen (double-click, or selected
// and OK or Enter) names the day the calendar goes to.
class TOnThisDayDialog : public platform::Dialog {
  Q_OBJECT
 public:
  TOnThisDayDialog(const std::string& dataDirectory, const calendar::Date& day, QWidget* parent);

  // After OK: the day of the chosen line, or none when no line was chosen.
  std::optional<calendar::Date> Chosen() const { return chosen_; }

 protected:
  void SetupWindow() override;

 private:
  void Ok();

  std::string dataDirectory_;
  calendar::Date day_;
  std::vector<calendar::Date> lineDays_;  // the day of each line
  std::optional<calendar::Date> chosen_;
};
