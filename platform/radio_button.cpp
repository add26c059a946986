/*
 * Supplies the accessibility object for one radio button class in place of Qt's own. The first
 * button built installs a factory; when Qt asks for an interface, the factory matches the class
 * name and returns an object that reads its name, checked state and press action from the live
 * button.
 */
#include "platform/radio_button.h"

#include <QAccessibleWidget>

namespace platform {
namespace {

class AccessibleRadioButton : public QAccessibleWidget {
 public:
  explicit AccessibleRadioButton(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::RadioButton) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString name = widget()->accessibleName();
      if (!name.isEmpty()) return name;
      QString shown = Button()->text();
      // The mnemonic marker is not spoken: "&Weekly" is read as "Weekly".
      return shown.remove(QLatin1Char('&'));
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Button()->isChecked();
    return state;
  }

  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action == pressAction()) {
      Button()->click();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  // The cast holds because the factory makes this object only for platform::RadioButton, which
  // derives from QRadioButton.
  QRadioButton* Button() const { return static_cast<QRadioButton*>(widget()); }
};

QAccessibleInterface* MakeAccessibleRadioButton(const QString& className, QObject* object) {
  if (className == QLatin1String("platform::RadioButton") && object->isWidgetType()) {
    return new AccessibleRadioButton(static_cast<QWidget*>(object));
  }
  // Null lets Qt go on to its other factories.
  return nullptr;
}

}  // namespace

RadioButton::RadioButton(QWidget* parent) : QRadioButton(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(MakeAccessibleRadioButton);
    return true;
  }();
  (void)installed;
  setAutoExclusive(false);
}

}  // namespace platform
