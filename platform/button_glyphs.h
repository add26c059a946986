#pragma once
#include <QRectF>
#include <QString>

class QAbstractButton;
class QDialogButtonBox;
class QIcon;
class QPainter;

namespace platform {

enum class ButtonGlyph { Check, Cross, Question };

// Draws one of the standard button pictures into a square box.
void DrawButtonGlyph(QPainter& painter, ButtonGlyph glyph, const QRectF& box, bool enabled);

// The same pictures as icons, so that buttons Qt makes (a button box, a
// message box) look like the picture buttons of the other dialogs, not like
// whatever the desktop's icon theme offers.
QIcon ButtonGlyphIcon(ButtonGlyph glyph);
// OK and Yes get the check, Cancel and No the cross, Help the question mark.
void UseButtonGlyphs(QDialogButtonBox& buttons);
void UseButtonGlyph(QAbstractButton* button, ButtonGlyph glyph);

}  // namespace platform
