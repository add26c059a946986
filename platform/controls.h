#pragma once
#include <QString>
#include <cstddef>
#include <string_view>

#include "platform/dialog_template.h"
#include "units/window_zoom.h"

class QWidget;

namespace platform {

// The property that marks the template's default push button.
inline constexpr char kTemplateDefault[] = "templateDefault";

// Makes the widget of one template control, placed and styled, with its
// template text; the caller wires its notifications.
QWidget* MakeControl(const ControlTemplate& control, QWidget* client);
// Puts a made control at its template place in a client drawn at zoom (the
// client sized and its font set first).
void PlaceControl(QWidget* widget, const ControlTemplate& control, const QWidget* client,
                  units::Zoom zoom = {});

// A control's text as the old window text calls saw it: multi-line edits
// use "\r\n" line ends.
QString ControlTextOf(const QWidget* control);
void SetControlTextOf(QWidget* control, const QString& text);
// Selects [begin, end) of a multi-line edit's text and scrolls it into view.
// The bounds are byte offsets into utf8, the text last set on it.
void SelectTextOf(QWidget* control, std::string_view utf8, std::size_t begin, std::size_t end);
// Whether the user changed an edit's text since it was last set.
bool ControlModified(const QWidget* control);

}  // namespace platform
