#pragma once
#include <QRectF>
#include <QString>

class QPainter;

namespace platform {

enum class ButtonGlyph { Check, Cross, Question };

// Draws one of the standard button pictures into a square box.
void DrawButtonGlyph(QPainter& painter, ButtonGlyph glyph, const QRectF& box, bool enabled);

}  // namespace platform
