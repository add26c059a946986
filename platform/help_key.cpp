/*
 * Ties F1 to a callback for as long as the dialog lives, since the dialog is the shortcut's
 * parent.
 */
#include "platform/help_key.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace platform {

void HelpOnF1(QWidget* dialog, std::function<void()> help) {
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
  key->setContext(Qt::WindowShortcut);
  key->setObjectName(QStringLiteral("helpKey"));
  QObject::connect(key, &QShortcut::activated, dialog, std::move(help));
}

}  // namespace platform
