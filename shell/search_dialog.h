#pragma once
#include "diary/search_options.h"
#include "platform/dialog.h"

// "Search Diary": the period, the direction, the phrases and how they must
// occur. Each choice is written into the options as it is clicked; the
// phrases are read on OK. Every opening starts from one month back, either phrase.
class TSearchDialog : public platform::Dialog {
  Q_OBJECT
 public:
  TSearchDialog(diary::SearchOptions& options, QWidget* parent);

 protected:
  void SetupWindow() override;

 private:
  void Ok();
  void Cancel();
  void HandleHelp();

  diary::SearchOptions& options_;
};
