#pragma once
#include <QRadioButton>

namespace platform {

// A radio button of a template group. Its group is a QButtonGroup rather than
// its parent (all of a dialog's radio buttons share one parent), so it is not
// auto-exclusive; it still reads as a radio button to a screen reader, which
// would otherwise call it a check box.
class RadioButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit RadioButton(QWidget* parent);
};

}  // namespace platform
