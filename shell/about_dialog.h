#pragma once
#include <string>

#include "platform/dialog.h"

// "About Vespria": a few words on the program and where it keeps its files.
// Opening it makes the data directory when it is missing.
class TAboutDialog : public platform::Dialog {
  Q_OBJECT
 public:
  TAboutDialog(const std::string& dataDirectory, QWidget* parent);

 protected:
  void SetupWindow() override;

 private:
  std::string dataDirectory_;
};
