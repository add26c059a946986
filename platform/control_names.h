#pragma once
#include <QWidget>
#include <span>

#include "platform/dialog_template.h"

namespace platform {

// Names for screen readers. Controls that show their own words (static
// texts, buttons with text, radio buttons) are named by them; picture buttons
// by their picture; the rest from the template's name, else from a label.

// The template's name, when it gives one.
void NameFromTemplate(const ControlTemplate& control, QWidget* widget);

// Edits and lists without a name take the nearest static text ending in ":"
// on their left (or just above them), without the colon, and that static
// becomes their buddy; failing that, the words of a frame around them.
// widgets[i] is the widget of controls[i].
void NameFromLabels(std::span<const ControlTemplate> controls,
                    std::span<QWidget* const> widgets);

}  // namespace platform
