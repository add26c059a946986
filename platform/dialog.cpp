#include "platform/dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/arc_overlay.h"
#include "platform/control_names.h"
#include "platform/controls.h"
#include "platform/dialog_look.h"
#include "platform/fitting_line_edit.h"
#include "platform/help_key.h"
#include "platform/menu_builder.h"
#include "platform/picture_button.h"
#include "platform/text_codec.h"
#include "platform/zoomed_style.h"

namespace platform {
namespace {

Qt::WindowFlags FlagsOf(const DialogTemplate& tmpl, bool topLevel) {
  Qt::WindowFlags flags = topLevel ? Qt::Window : Qt::Dialog;
  // CustomizeWindowHint switches off the default decorations, so just the hints named here are
  // requested.
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  if ((tmpl.style & kMinMaxBoxes) != 0) flags |= Qt::WindowMinMaxButtonsHint;
  return flags;
}

}  // namespace

Dialog::Dialog(const DialogTemplate& tmpl, QWidget* parent, Growth growth)
    : QDialog(parent, FlagsOf(tmpl, parent == nullptr)) {
  setFont(DialogFont());
  setPalette(DialogPalette());
  setWindowTitle(FromUtf8(tmpl.caption));
  setObjectName(QString::fromLatin1(tmpl.name));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const bool sizing = (tmpl.style & kSizingFrame) != 0;
  // Without a sizing frame the window is exactly the client (plus any menu bar).
  if (!sizing) layout->setSizeConstraint(QLayout::SetFixedSize);
  templateSize_ = UnitSize(tmpl.width, tmpl.height);
  if (sizing && growth == Growth::ZoomToFit) {
    // The room around the client shows the dialog's own face, so a window
    // wider or taller than the client's shape reads as one grey dialog.
    room_ = new QWidget(this);
    room_->setObjectName(QStringLiteral("room"));
    room_->setMinimumSize(templateSize_);
    room_->installEventFilter(this);
    layout->addWidget(room_, 1);
    client_ = new QWidget(room_);
    client_->resize(templateSize_);
  } else {
    client_ = new QWidget(this);
    client_->setFixedSize(templateSize_);
    layout->addWidget(client_, 0, Qt::AlignLeft | Qt::AlignTop);
  }
  client_->setObjectName(QStringLiteral("client"));
  client_->installEventFilter(this);

  BuildControls(tmpl);
  // F1 is the Help button's key wherever the template has one.
  if (Control(kIdHelp) != nullptr) {
    HelpOnF1(this, [this] {
      if (ControlEnabled(kIdHelp)) Notify(kIdHelp, kNotifyClick);
    });
  }
  overlay_ = new ArcOverlay(client_);
  if (parent == nullptr) {
    const QRect place = UnitRect(tmpl.x, tmpl.y, 0, 0);
    move(place.topLeft());
  }

  appActive_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    const bool active = s == Qt::ApplicationActive;
    if (active == appActive_) return;
    appActive_ = active;
    if (created_) WMActivateApp(active);
  });
}

Dialog::~Dialog() {
  // The hash holds plain pointers and QBasicTimer is no QObject with a parent to delete it, so the
  // dialog frees them.
  qDeleteAll(timers_);
}

void Dialog::BuildControls(const DialogTemplate& tmpl) {
  QButtonGroup* group = nullptr;
  std::vector<QWidget*> widgets;
  for (const ControlTemplate& control : tmpl.controls) {
    QWidget* widget = MakeControl(control, client_);
    widgets.push_back(widget);
    // A group runs from one Group-styled control to the next, whatever their kinds.
    if ((control.style & kGroup) != 0) group = nullptr;
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
      if (group == nullptr) group = new QButtonGroup(this);
      group->addButton(radio);
    }
    // Frames lie under everything, whatever their place in the template.
    if (control.kind == ControlKind::ShadeBox || control.kind == ControlKind::ShadeLine) {
      widget->lower();
    }
    placed_.emplace_back(widget, control);
    if (control.id != -1) {
      widget->setObjectName(QStringLiteral("control_%1").arg(control.id));
      controls_.emplace_back(control.id, widget);
    }
    WireControl(control.id, widget);
    if (firstTabStop_ == nullptr && (control.style & kTabStop) != 0) firstTabStop_ = widget;
  }
  NameFromLabels(tmpl.controls, widgets);
}

void Dialog::FitClientToRoom() {
  const units::Zoom zoom = units::FitZoom(room_->width(), room_->height(), templateSize_.width(),
                                          templateSize_.height());
  const QSize size(units::Zoomed(templateSize_.width(), zoom),
                   units::Zoomed(templateSize_.height(), zoom));
  // Centred: the spare room falls evenly on both sides, as on a sheet laid
  // on a desk, and a maximized window's grid stays in the middle of the screen.
  client_->setGeometry(QRect(
      QPoint((room_->width() - size.width()) / 2, (room_->height() - size.height()) / 2), size));
  if (zoom != zoom_) ZoomClient(zoom);
}

void Dialog::ZoomClient(units::Zoom zoom) {
  zoom_ = zoom;
  client_->setFont(DialogFont(zoom));
  // At zoom 1 the application's own style, as in every other dialog.
  QStyle* old = scrollStyle_;
  scrollStyle_ = zoom == units::Zoom{} ? nullptr : new ZoomedStyle(zoom);
  if (scrollStyle_ != nullptr) scrollStyle_->setParent(this);
  for (QScrollBar* bar : client_->findChildren<QScrollBar*>()) bar->setStyle(scrollStyle_);
  delete old;
  for (const auto& [widget, control] : placed_) PlaceControl(widget, control, client_, zoom);
  overlay_->SetZoom(zoom);
}

void Dialog::WireControl(int id, QWidget* control) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    connect(button, &QAbstractButton::clicked, this, [this, id] { Notify(id, kNotifyClick); });
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    // Only the user's choices: filling and setting the box says nothing.
    connect(combo, &QComboBox::activated, this, [this, id] { Notify(id, kNotifySelChange); });
  } else if (auto* list = qobject_cast<QListWidget*>(control)) {
    // Programmatic changes block the list's signals, so these are the user's.
    connect(list, &QListWidget::currentRowChanged, this,
            [this, id] { Notify(id, kNotifySelChange); });
    connect(list, &QAbstractItemView::doubleClicked, this,
            [this, id] { Notify(id, kNotifyDoubleClick); });
  }
}

void Dialog::Create() {
  if (created_) return;
  // Set before SetupWindow, so a nested Create from there returns at once instead of running it
  // again.
  created_ = true;
  SetupWindow();
  // Like the old dialogs, start on the first tab stop in template order.
  if (firstTabStop_ != nullptr && firstTabStop_->isEnabled())
    firstTabStop_->setFocus(Qt::TabFocusReason);
}

int Dialog::Execute() {
  Create();
  executing_ = true;
  // Modal to its owner's windows only, so the help window stays usable
  // beside a dialog that opened it.
  if (parentWidget() != nullptr) setWindowModality(Qt::WindowModal);
  // A modal dialog takes the keyboard at once, window manager or not.
  QTimer::singleShot(0, this, [this] { activateWindow(); });
  // The zero-delay timer queued above fires inside the event loop that exec starts, when the
  // window has been shown.
  const int result = exec();
  executing_ = false;
  // As the old system did, hand activation back to the owner, so its
  // accelerators work at once even without a window manager to do it.
  QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  const QWidget* active = QApplication::activeWindow();
  // If some other window, such as help, is active by now, it keeps the activation.
  if (owner != nullptr && owner->isVisible() && (active == nullptr || active == this)) {
    owner->activateWindow();
  }
  return result;
}

void Dialog::ShowWindow() {
  Create();
  show();
  raise();
  activateWindow();
}

void Dialog::EndDialog(int result) {
  done(result);
}

// A modal run is ended through EndDialog, so Execute returns kResultCancel. Otherwise closing_ is
// up just for the duration of close(), which delivers the close event before it returns.
void Dialog::CloseWindow() {
  if (!CanClose()) return;
  if (executing_) {
    EndDialog(kResultCancel);
    return;
  }
  closing_ = true;
  close();
  closing_ = false;
}

QWidget* Dialog::Control(int id) const {
  if (id == kIdNone) return nullptr;
  // The scan follows template order, so the first of several controls sharing an identifier is
  // found.
  for (const auto& [controlId, widget] : controls_) {
    if (controlId == id) return widget;
  }
  return nullptr;
}

QWidget* Dialog::KnownControl(int id) const {
  QWidget* control = Control(id);
  // Every identifier comes from one table; a miss is a fault worth hearing of.
  if (control == nullptr) qWarning("Dialog %s: no control %d", qPrintable(objectName()), id);
  return control;
}

ListBox Dialog::ListBoxControl(int id) const {
  // The cast passes null through, so an unknown identifier or another kind of control gives a
  // ListBox around a null pointer, without a warning.
  return ListBox(qobject_cast<QListWidget*>(Control(id)));
}

void Dialog::SetControlText(int id, std::string_view text) {
  if (QWidget* control = KnownControl(id)) SetControlTextOf(control, FromUtf8(text));
}

std::string Dialog::ControlText(int id) const {
  const QWidget* control = KnownControl(id);
  return control == nullptr ? std::string() : ToUtf8(ControlTextOf(control));
}

void Dialog::SelectControlText(int id, std::string_view utf8, std::size_t begin, std::size_t end) {
  if (QWidget* control = KnownControl(id)) SelectTextOf(control, utf8, begin, end);
}

bool Dialog::ControlModified(int id) const {
  const QWidget* control = KnownControl(id);
  // The qualification is needed because the member of the same name hides the free function.
  return control != nullptr && platform::ControlModified(control);
}

void Dialog::LimitControlText(int id, std::function<bool(std::string_view utf8)> fits) {
  // Only single-line edits are of this class; for any other control the limit is dropped silently.
  if (auto* edit = qobject_cast<FittingLineEdit*>(KnownControl(id))) {
    edit->LimitText(std::move(fits));
  }
}

void Dialog::EnableControl(int id, bool enable) {
  if (QWidget* control = KnownControl(id)) control->setEnabled(enable);
}

bool Dialog::ControlEnabled(int id) const {
  const QWidget* control = KnownControl(id);
  return control != nullptr && control->isEnabled();
}

void Dialog::SetCaption(std::string_view text) {
  setWindowTitle(FromUtf8(text));
}

void Dialog::CheckRadioButton(int firstId, int lastId, int checkId) {
  // Checking comes first: in a shared exclusive group Qt then clears the old choice itself. The
  // loop is for buttons in other groups or in none, and uses Control so that gaps in the
  // identifier range raise no warnings.
  if (auto* radio = qobject_cast<QAbstractButton*>(KnownControl(checkId))) radio->setChecked(true);
  for (int id = firstId; id <= lastId; ++id) {
    auto* radio = qobject_cast<QAbstractButton*>(Control(id));
    if (id == checkId || radio == nullptr || !radio->isChecked()) continue;
    // An exclusive group refuses to clear its checked button; lift that for a moment.
    QButtonGroup* group = radio->group();
    if (group != nullptr) group->setExclusive(false);
    radio->setChecked(false);
    // Restored at once, or the user could check several buttons of the group.
    if (group != nullptr) group->setExclusive(true);
  }
}

bool Dialog::IsButtonChecked(int id) const {
  const auto* button = qobject_cast<const QAbstractButton*>(Control(id));
  return button != nullptr && button->isChecked();
}

void Dialog::CheckButton(int id, bool checked) {
  if (auto* button = qobject_cast<QAbstractButton*>(KnownControl(id))) button->setChecked(checked);
}

void Dialog::SetChoices(int id, const std::vector<std::string>& choices) {
  auto* combo = qobject_cast<QComboBox*>(KnownControl(id));
  if (combo == nullptr) return;
  // Refilling sends no notification, since WireControl listens only for the user's choices. The
  // first item added to an empty box becomes current, so a non-empty list shows choice 0 until
  // SelectChoice is called.
  combo->clear();
  for (const std::string& choice : choices) combo->addItem(FromUtf8(choice));
}

void Dialog::SelectChoice(int id, int index) {
  if (auto* combo = qobject_cast<QComboBox*>(KnownControl(id))) combo->setCurrentIndex(index);
}

int Dialog::SelectedChoice(int id) const {
  const auto* combo = qobject_cast<const QComboBox*>(KnownControl(id));
  return combo == nullptr ? -1 : combo->currentIndex();
}

void Dialog::SetButtonPictures(int id, const QPixmap& rest, const QPixmap& pressed) {
  if (auto* button = qobject_cast<PictureButton*>(Control(id))) button->setBitmaps(rest, pressed);
}

void Dialog::SetMenu(MenuTemplate menu) {
  // On the first call the pointer is null and delete does nothing; later the old bar goes before
  // its successor is built.
  delete menuBar_;
  menuBar_ = BuildMenuBar(menu, this, [this](int id) { Command(id); });
  layout()->setMenuBar(menuBar_);
}

void Dialog::SetDrawing(std::vector<ArcShape> arcs) {
  // The dialog keeps its own list so that Drawing can return it, and hands the overlay the same
  // arcs.
  arcs_ = std::move(arcs);
  overlay_->SetArcs(arcs_);
}

}  // namespace platform
