/*
 * Gives screen-reader names to dialog widgets, working from the template's data. A name in the
 * template is applied directly, while NameFromLabels looks for nearby words for each edit or list
 * that still has none. It tries LabelFor first and FrameFor only when no label fits. Positions are
 * compared in template units, so later changes to a widget's pixel size don't affect the match.
 * NameFromTemplate has to run first, because a name already set is what makes a field be skipped.
 */
#include "platform/control_names.h"

#include <QLabel>
#include <algorithm>
#include <optional>

#include "platform/text_codec.h"

namespace platform {
namespace {

bool IsField(ControlKind kind) {
  return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit ||
         kind == ControlKind::ListBox || kind == ControlKind::ComboBox;
}

bool IsStatic(ControlKind kind) {
  return kind == ControlKind::StaticLeft || kind == ControlKind::StaticCentre;
}

// "Time:" gives "Time"; a text without the colon is no label.
std::optional<QString> LabelText(const ControlTemplate& control) {
  if (!IsStatic(control.kind) || control.text == nullptr) return std::nullopt;
  QString text = FromUtf8(control.text).trimmed();
  if (!text.endsWith(QLatin1Char(':'))) return std::nullopt;
  // The text is trimmed again after the colon and the mnemonic marks are gone, so "&Time :" gives
  // "Time" without a trailing blank.
  text.chop(1);
  text.remove(QLatin1Char('&'));
  text = text.trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

bool OverlapsVertically(const ControlTemplate& a, const ControlTemplate& b) {
  // Both comparisons are strict, so boxes that only touch don't overlap: one at y 10 with height 8
  // and one at y 18 are in different rows.
  return a.y < b.y + b.height && b.y < a.y + a.height;
}

bool OverlapsSideways(const ControlTemplate& a, const ControlTemplate& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width;
}

bool Encloses(const ControlTemplate& outer, const ControlTemplate& inner) {
  return outer.x <= inner.x && outer.y <= inner.y &&
         outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

// The label for field: on its left in the same row, else right above it.
int LabelFor(std::span<const ControlTemplate> controls, const ControlTemplate& field) {
  int best = -1;
  int bestGap = 0;
  for (size_t i = 0; i < controls.size(); ++i) {
    const ControlTemplate& c = controls[i];
    if (!LabelText(c)) continue;
    int gap = 0;
    // Two units of overrun are tolerated: a label from x 10 with width 32 ends at 42 and still
    // counts as left of a field at 40, with a gap of 0.
    if (OverlapsVertically(c, field) && c.x + c.width <= field.x + 2) {
      gap = std::max(0, field.x - (c.x + c.width));
    } else if (OverlapsSideways(c, field) && c.y + c.height <= field.y + 2) {
      // A label beside the field wins over one above it.
      gap = 1000 + std::max(0, field.y - (c.y + c.height));
    } else {
      continue;
    }
    // On equal gaps the earlier label in template order stays.
    if (best < 0 || gap < bestGap) {
      best = static_cast<int>(i);
      bestGap = gap;
    }
  }
  return best;
}

// The innermost frame with words around field.
int FrameFor(std::span<const ControlTemplate> controls, const ControlTemplate& field) {
  int best = -1;
  for (size_t i = 0; i < controls.size(); ++i) {
    const ControlTemplate& c = controls[i];
    if (c.kind != ControlKind::ShadeBox || c.text == nullptr) continue;
    if (FromUtf8(c.text).trimmed().isEmpty() || !Encloses(c, field)) continue;
    // A later frame replaces the best one only if it lies inside it, so nested frames narrow down
    // to the innermost.
    if (best < 0 || Encloses(controls[static_cast<size_t>(best)], c)) best = static_cast<int>(i);
  }
  return best;
}

}  // namespace

void NameFromTemplate(const ControlTemplate& control, QWidget* widget) {
  if (control.name != nullptr) widget->setAccessibleName(FromUtf8(control.name));
}

void NameFromLabels(std::span<const ControlTemplate> controls,
                    std::span<QWidget* const> widgets) {
  for (size_t i = 0; i < controls.size() && i < widgets.size(); ++i) {
    const ControlTemplate& field = controls[i];
    QWidget* widget = widgets[i];
    if (!IsField(field.kind) || !widget->accessibleName().isEmpty()) continue;
    const int label = LabelFor(controls, field);
    if (label >= 0) {
      // LabelFor returns only indexes whose LabelText has a value, so the optional can be
      // dereferenced.
      widget->setAccessibleName(*LabelText(controls[static_cast<size_t>(label)]));
      if (auto* text = qobject_cast<QLabel*>(widgets[static_cast<size_t>(label)])) {
        text->setBuddy(widget);
      }
      continue;
    }
    const int frame = FrameFor(controls, field);
    if (frame >= 0) {
      widget->setAccessibleName(FromUtf8(controls[static_cast<size_t>(frame)].text).trimmed());
    }
  }
}

}  // namespace platform
