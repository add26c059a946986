#include "shell/about_dialog.h"

#include <QPixmap>

#include "notes/file_io.h"
#include "resources/bitmaps.h"
#include "resources/ids.h"
#include "resources/templates.h"

namespace {
constexpr const char* kAboutText =
    "Vespria is a month calendar that marks the new moon, the first quarter, "
    "the full moon and the last quarter on their days.\n\n"
    "Beside the month it keeps a schedule of notes for each day, and a diary "
    "with a text for every day that you can search.\n\n"
    "Notes and diary live in the folder VESPRDAT of the folder Vespria was "
    "started from. F1 opens the help.";
constexpr const char* kNotice = "Your notes stay on this computer.";
}  // namespace

TAboutDialog::TAboutDialog(const std::string& dataDirectory, QWidget* parent)
    : platform::Dialog(kAboutTemplate, parent), dataDirectory_(dataDirectory) {
  SetButtonPictures(id::about::kOkButton, QPixmap(Bitmap(id::bitmap::kAboutOk)),
                    QPixmap(Bitmap(id::bitmap::kAboutOkPressed)));
  OnNotify(id::about::kOkButton, [this](int code) {
    if (code == platform::kNotifyClick) CloseWindow();
  });
}

void TAboutDialog::SetupWindow() {
  // A directory that cannot be made is no reason to keep the box shut.
  std::string ignored;
  notes::EnsureDirectory(dataDirectory_, ignored);
  SetControlText(id::about::kText, kAboutText);
  SetControlText(id::about::kNotice, kNotice);
}
