#include "shell/about_dialog.h"

#include <QPixmap>

#include "platform/help.h"
#include "platform/help_key.h"
#include "resources/bitmaps.h"
#include "resources/help_book.h"
#include "resources/ids.h"
#include "resources/templates.h"
#include "storage/atomic_write.h"

namespace {
constexpr const char* kAboutText =
    "Vespria marks the new moon, the quarters and the full moon on a month "
    "calendar, and keeps a schedule of notes for each day and a diary you "
    "can search.\n\n"
    "Your files live in the folder VESPRDAT of the folder Vespria was "
    "started from. Press F1 for help.";
constexpr const char* kNotice = "Your notes stay on this computer.";
}  // namespace

TAboutDialog::TAboutDialog(const std::string& dataDirectory, QWidget* parent)
    : platform::Dialog(kAboutTemplate, parent), dataDirectory_(dataDirectory) {
  SetButtonPictures(id::about::kOkButton, QPixmap(Bitmap(id::bitmap::kAboutOk)),
                    QPixmap(Bitmap(id::bitmap::kAboutOkPressed)));
  OnNotify(id::about::kOkButton, [this](int code) {
    if (code == platform::kNotifyClick) CloseWindow();
  });
  // The box has no Help button and no page of its own: F1 opens the book.
  platform::HelpOnF1(this, [this] { platform::ShowHelp(this, kHelpFile, id::help::kContents); });
}

void TAboutDialog::SetupWindow() {
  // A directory that cannot be made is no reason to keep the box shut.
  (void)storage::EnsureDirectory(dataDirectory_);
  SetControlText(id::about::kText, kAboutText);
  SetControlText(id::about::kNotice, kNotice);
}
