#include "platform/dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "platform/button_glyphs.h"

namespace platform {

QDialogButtonBox* OkCancelHelpBox(QDialog& dialog, std::function<void()> help) {
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, &dialog);
  UseButtonGlyphs(*buttons);
  buttons->button(QDialogButtonBox::Ok)->setAccessibleName("OK");
  buttons->button(QDialogButtonBox::Cancel)->setAccessibleName("Cancel");
  buttons->button(QDialogButtonBox::Help)->setAccessibleName("Help");
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog, std::move(help));
  return buttons;
}

}  // namespace platform
