#pragma once
#include <QBasicTimer>
#include <QDialog>
#include <QHash>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_ids.h"
#include "platform/dialog_template.h"
#include "platform/drawing.h"
#include "platform/list_box.h"
#include "platform/menu_template.h"
#include "units/window_zoom.h"

class QMenuBar;
class QPixmap;

namespace platform {

class ArcOverlay;

// Notification codes of controls.
inline constexpr int kNotifyClick = 0;
inline constexpr int kNotifySelChange = 1;
inline constexpr int kNotifyDoubleClick = 2;

// What a window with a sizing frame does with the room it is given.
enum class Growth {
  // Its client keeps the template's size in the top left corner.
  TemplateSize,
  // Its client grows with it, centred, at the largest zoom that fits without
  // stretching: every control at its template place, the font and the
  // drawing as much larger. Never smaller than the template.
  ZoomToFit,
};

// A window built from a dialog template, answering commands, control
// notifications and window messages through a response table keyed by identifier.
class Dialog : public QDialog {
  Q_OBJECT
 public:
  Dialog(const DialogTemplate& tmpl, QWidget* parent, Growth growth = Growth::TemplateSize);
  ~Dialog() override;

  // Runs SetupWindow once; Execute and Show call it when it has not run yet.
  void Create();
  // Modal run: returns the value given to EndDialog (kResultCancel for Esc or the close box).
  int Execute();
  // Modeless: creates and shows the window.
  void ShowWindow();
  void EndDialog(int result);
  // Asks CanClose, then closes the window.
  void CloseWindow();

  // The first control with this identifier in template order, or nullptr.
  QWidget* Control(int id) const;
  ListBox ListBoxControl(int id) const;
  void SetControlText(int id, std::string_view text);
  std::string ControlText(int id) const;
  // Whether the user changed the edit's text since it was last set.
  bool ControlModified(int id) const;
  // Selects [begin, end) of a multi-line edit's text and scrolls it into
  // view; the bounds are byte offsets into utf8, the text last set on it.
  void SelectControlText(int id, std::string_view utf8, std::size_t begin, std::size_t end);
  // A single-line edit takes only texts that `fits` accepts (given in
  // UTF-8); typing or pasting more is refused with a beep.
  void LimitControlText(int id, std::function<bool(std::string_view utf8)> fits);
  void EnableControl(int id, bool enable);
  bool ControlEnabled(int id) const;
  void SetCaption(std::string_view text);
  // Radio buttons: checks checkId and clears the others of firstId..lastId.
  void CheckRadioButton(int firstId, int lastId, int checkId);
  bool IsButtonChecked(int id) const;
  // A check box's tick.
  void CheckButton(int id, bool checked);
  // A combo box's choices (UTF-8), the one shown, and which that is (-1 for none).
  void SetChoices(int id, const std::vector<std::string>& choices);
  void SelectChoice(int id, int index);
  int SelectedChoice(int id) const;
  // Gives a push button bitmaps (at rest, pressed) that replace its whole face.
  void SetButtonPictures(int id, const QPixmap& rest, const QPixmap& pressed);
  // The area that holds the controls. Drawing and WMLButtonDown coordinates
  // are relative to it, in template pixels: the window zooms them with it.
  QWidget* Client() const { return client_; }
  // How much larger than its template the client is drawn now.
  units::Zoom Zoom() const { return zoom_; }

  // Response table.
  void OnCommand(int id, std::function<void()> handler);
  void OnNotify(int controlId, std::function<void(int code)> handler);
  // Runs the handler of a command (menu item, accelerator, button click).
  void Command(int id);
  bool HandlesCommand(int id) const;

  // Window timers by identifier. SetTimer (re)starts one; KillTimer says whether it was set.
  bool SetTimer(int id, int milliseconds);
  bool KillTimer(int id);

  void SetMenu(MenuTemplate menu);
  QMenuBar* MenuBar() const { return menuBar_; }

  // What is drawn on top of the controls; kept and painted again on every repaint.
  void SetDrawing(std::vector<ArcShape> arcs);
  const std::vector<ArcShape>& Drawing() const { return arcs_; }

 protected:
  virtual void SetupWindow() {}
  virtual bool CanClose() { return true; }
  virtual void WMTimer(int /*timerId*/) {}
  virtual void WMLButtonDown(int /*x*/, int /*y*/) {}
  virtual void WMActivateApp(bool /*active*/) {}

  void timerEvent(QTimerEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  // Control, with a warning when the template has none of that identifier.
  QWidget* KnownControl(int id) const;
  void BuildControls(const DialogTemplate& tmpl);
  // Growth::ZoomToFit: the client centred in the room the window gives it,
  // its controls, font and drawing at the zoom that fits.
  void FitClientToRoom();
  void ZoomClient(units::Zoom zoom);
  void WireControl(int id, QWidget* control);
  void Notify(int controlId, int code);
  void PressDefaultButton();

  QWidget* client_ = nullptr;
  QWidget* room_ = nullptr;  // Growth::ZoomToFit: what the window gives the client
  QSize templateSize_;       // the client at zoom 1
  units::Zoom zoom_;
  QStyle* scrollStyle_ = nullptr;  // the scroll bars' at zoom_, owned by this
  // Every control with its template, to place again at another zoom.
  std::vector<std::pair<QWidget*, ControlTemplate>> placed_;
  QMenuBar* menuBar_ = nullptr;
  ArcOverlay* overlay_ = nullptr;
  std::vector<std::pair<int, QWidget*>> controls_;  // template order
  QHash<int, std::function<void()>> commands_;
  QHash<int, std::function<void(int)>> notifications_;
  QHash<int, QBasicTimer*> timers_;
  std::vector<ArcShape> arcs_;
  QWidget* firstTabStop_ = nullptr;
  bool created_ = false;
  bool closing_ = false;
  bool executing_ = false;  // inside Execute: Esc, Enter and the close box end the run
  bool appActive_ = false;
};

// Offers every key press to the table before the main window's own keyboard
// handling, only while the main window is the active window and no modal
// dialog or popup is up; a matching key runs the command on the main window.
void InstallAccelerators(Dialog* mainWindow, AcceleratorTable table);

}  // namespace platform
