/*
 * Turns control templates into Qt widgets and gives one way to read, write and select their text.
 * MakeControl creates the widget by its kind, then sets focus policy, text, name and place;
 * PlaceControl can be called again on the same widget with another zoom. The text functions find
 * the widget's type by trying casts in turn, so a type they don't list reads as empty and ignores
 * writes. Callers see line ends as CR LF, while a multi-line edit's document holds each as one
 * break.
 */
#include "platform/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "platform/column_label.h"
#include "platform/control_names.h"
#include "platform/dialog_ids.h"
#include "platform/dialog_look.h"
#include "platform/fitting_line_edit.h"
#include "platform/picture_button.h"
#include "platform/radio_button.h"
#include "platform/shade_frame.h"
#include "platform/text_codec.h"

namespace platform {
namespace {

bool Has(const ControlTemplate& control, unsigned flag) {
  return (control.style & flag) != 0;
}

QWidget* MakeStatic(const ControlTemplate& control, Qt::Alignment alignment, QWidget* client) {
  auto* label = new QLabel(client);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment | Qt::AlignTop);
  label->setWordWrap(true);
  if (Has(control, kBorder)) {
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMargin(2);
  }
  // Clicks on text belong to the window beneath (day numbers are hit-tested there).
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

QWidget* MakeMultiLineEdit(const ControlTemplate& control, QWidget* client) {
  auto* edit = new QPlainTextEdit(client);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Tab moves on as in any dialog; Enter stays in the text as a new line.
  edit->setTabChangesFocus(true);
  edit->setFrameStyle(Has(control, kBorder) ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
  return edit;
}

QWidget* MakeListBox(const ControlTemplate& control, QWidget* client) {
  auto* list = new QListWidget(client);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lets Qt take one row's size for all of them, so every item must have the same height.
  list->setUniformItemSizes(true);
  list->setFrameStyle(Has(control, kBorder) ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
  return list;
}

// The picture follows from the control's id alone, not from its text or style.
PictureButton::Picture PictureOf(int id) {
  switch (id) {
    case kIdOk:
      return PictureButton::Picture::Ok;
    case kIdCancel:
      return PictureButton::Picture::Cancel;
    case kIdHelp:
      return PictureButton::Picture::Help;
    default:
      break;
  }
  return PictureButton::Picture::None;
}

QWidget* MakeButton(const ControlTemplate& control, QWidget* client) {
  auto* button = new PictureButton(PictureOf(control.id), client);
  // Enter on a focused button presses that button; elsewhere the dialog
  // presses its default one.
  button->setAutoDefault(true);
  button->setDefaultLook(Has(control, kDefault));
  // Keeps the template's choice on the widget itself, apart from the look, so it can be read back
  // without the template.
  button->setProperty(kTemplateDefault, Has(control, kDefault));
  return button;
}

QWidget* MakeWidget(const ControlTemplate& control, QWidget* client) {
  switch (control.kind) {
    case ControlKind::StaticLeft:
      return MakeStatic(control, Qt::AlignLeft, client);
    case ControlKind::StaticCentre:
      return MakeStatic(control, Qt::AlignHCenter, client);
    case ControlKind::StaticColumns: {
      auto* label = new ColumnLabel(client);
      // This label is not made by MakeStatic, so it needs the same pass-through for clicks set
      // here.
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      return label;
    }
    case ControlKind::Edit:
      return new FittingLineEdit(Has(control, kBorder), client);
    case ControlKind::MultiLineEdit:
      return MakeMultiLineEdit(control, client);
    case ControlKind::ListBox:
      return MakeListBox(control, client);
    case ControlKind::Button:
      return MakeButton(control, client);
    case ControlKind::Radio:
      return new RadioButton(client);
    case ControlKind::ShadeBox:
      return new ShadeFrame(ShadeFrame::Shape::Box, client);
    case ControlKind::ShadeLine:
      return new ShadeFrame(ShadeFrame::Shape::Line, client);
    case ControlKind::CheckBox:
      return new QCheckBox(client);
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(client);
      // As wide as its longest choice may need, never cut off in the list.
      combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      return combo;
    }
  }
  // Reached only by a kind outside the cases above; MakeControl uses the result unchecked, so it
  // must not be null.
  return new QWidget(client);
}

// Static texts and shades take no focus even when their style has kTabStop. For the others the
// flag decides between Tab and click together, or click alone.
Qt::FocusPolicy FocusPolicyOf(const ControlTemplate& control) {
  switch (control.kind) {
    case ControlKind::StaticLeft:
    case ControlKind::StaticCentre:
    case ControlKind::StaticColumns:
    case ControlKind::ShadeBox:
    case ControlKind::ShadeLine:
      return Qt::NoFocus;
    default:
      break;
  }
  return Has(control, kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
}

}  // namespace

QWidget* MakeControl(const ControlTemplate& control, QWidget* client) {
  QWidget* widget = MakeWidget(control, client);
  widget->setFocusPolicy(FocusPolicyOf(control));
  // The text must be set before PlaceControl, which measures a radio button by its label.
  if (control.text != nullptr) SetControlTextOf(widget, FromUtf8(control.text));
  NameFromTemplate(control, widget);
  PlaceControl(widget, control, client);
  return widget;
}

void PlaceControl(QWidget* widget, const ControlTemplate& control, const QWidget* client,
                  units::Zoom zoom) {
  widget->setGeometry(UnitRect(control.x, control.y, control.width, control.height, zoom));
  if (control.kind == ControlKind::Radio) {
    // Our face is wider than the one the templates were laid out for; a
    // radio label may run on to the right rather than be cut off.
    const int room = client->width() - widget->x();
    const int wanted = std::min(widget->sizeHint().width(), room);
    if (wanted > widget->width()) widget->resize(wanted, widget->height());
  }
}

// Tells whether the text was edited since SetControlTextOf last set it: QLineEdit clears its own
// flag in setText, and the multi-line document's flag is cleared there by hand. Other controls
// count as unmodified.
bool ControlModified(const QWidget* control) {
  if (const auto* line = qobject_cast<const QLineEdit*>(control)) return line->isModified();
  if (const auto* edit = qobject_cast<const QPlainTextEdit*>(control)) {
    return edit->document()->isModified();
  }
  return false;
}

QString ControlTextOf(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* line = qobject_cast<const QLineEdit*>(control)) return line->text();
  if (const auto* edit = qobject_cast<const QPlainTextEdit*>(control)) {
    // The raw text keeps every character as typed (toPlainText would turn a
    // no-break space into a blank); its line ends become CR LF.
    QString text = edit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    text.replace(QChar::LineSeparator, QLatin1String("\r\n"));
    return text;
  }
  // QAbstractButton is the common base of Qt's push buttons, radio buttons and check boxes, so one
  // cast serves them.
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
  if (const auto* shade = qobject_cast<const ShadeFrame*>(control)) return shade->text();
  return {};
}

void SetControlTextOf(QWidget* control, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(text);
  } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
    line->setText(text);
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
    // replace changes the string in place, hence the copy. A lone LF is also accepted, but
    // ControlTextOf gives it back as CR LF.
    edit->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // Filling the control from the program must not look like the user's edit to ControlModified.
    edit->document()->setModified(false);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else if (auto* shade = qobject_cast<ShadeFrame*>(control)) {
    shade->setText(text);
  }
}

// begin and end are byte offsets into utf8, which must be the text the control holds, with CR LF
// line ends as ControlTextOf gives it. Controls other than multi-line edits are left alone.
void SelectTextOf(QWidget* control, std::string_view utf8, std::size_t begin, std::size_t end) {
  auto* edit = qobject_cast<QPlainTextEdit*>(control);
  if (edit == nullptr) return;
  // end is clamped first and begin then to end, so offsets past the text select up to its end, and
  // a reversed pair gives an empty selection at end.
  end = std::min(end, utf8.size());
  begin = std::min(begin, end);
  // A position of the document counts UTF-16 units, and a line end (CR LF
  // in the text, one block break in the document) as one.
  const auto positionOf = [&](std::size_t bytes) {
    // For the text "é", CR LF, "ab", the "ab" lies at bytes 4 to 6. The first 4 bytes become "é"
    // and one LF, so position 2, and all 6 bytes give position 4.
    return FromUtf8(utf8.substr(0, bytes))
        .replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .size();
  };
  QTextCursor cursor(edit->document());
  cursor.setPosition(static_cast<int>(positionOf(begin)));
  // KeepAnchor leaves the anchor at begin and moves only the cursor, which makes the range between
  // them the selection.
  cursor.setPosition(static_cast<int>(positionOf(end)), QTextCursor::KeepAnchor);
  edit->setTextCursor(cursor);
  edit->ensureCursorVisible();
}

}  // namespace platform
