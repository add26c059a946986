/*
 * Keeps one help viewer and steers the QTextBrowser inside it. Open makes the window when there is
 * none, stores the contents address, loads the page and brings the window to the front. Buttons
 * and shortcuts then drive the browser, whose signals in turn enable Back and Forward and set the
 * title. Closing only hides the window, so its history is still there on the next Open.
 */
#include "platform/help_window.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform {
namespace {

// The QPointer turns null when the window is deleted, so Open makes a new one instead of using a
// dead pointer.
QPointer<HelpWindow>& TheWindow() {
  static QPointer<HelpWindow> window;
  return window;
}

QToolButton* MakeButton(const QString& text, const QString& tip, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setToolTip(tip);
  // The mnemonic mark is left out of the spoken name: "&Back" is read as "Back".
  button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setAutoRaise(false);
  return button;
}

}  // namespace

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("helpWindow"));
  // Help left open must not keep the program running once its window is gone.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(520, 460);

  contentsButton_ = MakeButton(tr("&Contents"), tr("The list of topics (Alt+Home)"), this);
  backButton_ = MakeButton(tr("&Back"), tr("The page before (Alt+Left)"), this);
  forwardButton_ = MakeButton(tr("&Forward"), tr("The page after (Alt+Right)"), this);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("helpPage"));
  browser_->setAccessibleName(tr("Help page"));
  browser_->setOpenExternalLinks(false);
  browser_->setOpenLinks(true);

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(6, 6, 6, 0);
  bar->addWidget(contentsButton_);
  bar->addWidget(backButton_);
  bar->addWidget(forwardButton_);
  bar->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(bar);
  layout->addWidget(browser_, 1);
  // The buttons were created before the browser; this moves Contents behind it, so Tab leads from
  // the page to the buttons.
  setTabOrder(browser_, contentsButton_);

  // contents_ is read at the click, so the button follows the address given by the latest Open.
  connect(contentsButton_, &QToolButton::clicked, this, [this] { browser_->setSource(contents_); });
  connect(backButton_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forwardButton_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, backButton_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forwardButton_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] { UpdateTitle(); });
  // A new browser has no history, and the signals above report only later changes, so both buttons
  // start disabled.
  backButton_->setEnabled(false);
  forwardButton_->setEnabled(false);

  auto shortcut = [this](const QKeySequence& keys, auto slot) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
  };
  shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });
  shortcut(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { browser_->backward(); });
  shortcut(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { browser_->forward(); });
  shortcut(QKeySequence(Qt::ALT | Qt::Key_Home), [this] { browser_->setSource(contents_); });

  // Gone with the program, whether or not it is still open.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { delete this; });
}

HelpWindow* HelpWindow::Open(QWidget* owner, const QUrl& page, const QUrl& contents) {
  QPointer<HelpWindow>& window = TheWindow();
  const bool fresh = window == nullptr;
  if (fresh) window = new HelpWindow;
  window->contents_ = contents;
  // Asking again for the page already shown leaves the reader's place in it untouched.
  if (window->browser_->source() != page) window->browser_->setSource(page);
  if (!window->isVisible()) {
    if (fresh) window->PlaceBeside(owner);
    window->show();
  }
  window->raise();
  window->activateWindow();
  window->browser_->setFocus(Qt::OtherFocusReason);
  return window;
}

// A closed window is still returned; the result is null again once the window has been deleted.
HelpWindow* HelpWindow::Existing() {
  return TheWindow();
}

QUrl HelpWindow::Page() const {
  return browser_->source();
}

void HelpWindow::PlaceBeside(QWidget* owner) {
  if (owner == nullptr) return;
  const QWidget* top = owner->window();
  const QRect frame = top->frameGeometry();
  QScreen* screen = top->screen();
  const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
  // With frame.right() at 1499, x starts at 1507. On a screen whose right edge is 1919, a width of
  // 520 would end past it, so x becomes 1919 - 520 = 1399 and the window overlaps the program. The
  // max with the left or top edge keeps the window's start visible on a screen smaller than the
  // window.
  QPoint at(frame.right() + 8, frame.top());
  if (room.isValid()) {
    // Beside the program when there is room, else as far right as fits.
    if (at.x() + width() > room.right()) at.setX(std::max(room.left(), room.right() - width()));
    if (at.y() + height() > room.bottom()) at.setY(std::max(room.top(), room.bottom() - height()));
  }
  move(at);
}

void HelpWindow::UpdateTitle() {
  const QString title = browser_->documentTitle();
  setWindowTitle(title.isEmpty() ? tr("Vespria Help") : tr("Vespria Help - %1").arg(title));
}

}  // namespace platform
