// Imports offered from outside the menu: `vespria FILE.ics`, a second start
// handing its file over the session bus, and a file dropped on the window.
// Each shows the preview first, as File, Import does.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

#include "notes/calendar_file.h"
#include "exchange/import_limits.h"
#include "platform/message_box.h"
#include "shell/cal_window.h"
#include "shell/calendar_drop.h"

void TCalWindow::OfferImport(const QString& path) {
  pendingImports_.push_back(path);
  OfferPendingImports();
}

void TCalWindow::OfferPendingImports() {
  if (!started_ || offering_ || pendingImports_.empty()) return;
  // A dialog of the window's own (a note, the diary, a box) is in the middle
  // of something: the preview waits until it is closed.
  if (QApplication::activeModalWidget() != nullptr) {
    QTimer::singleShot(250, this, [this] { OfferPendingImports(); });
    return;
  }
  const QString path = pendingImports_.front();
  pendingImports_.pop_front();
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  OfferImportFile(path.toLocal8Bit().toStdString());
  if (!pendingImports_.empty()) QTimer::singleShot(0, this, [this] { OfferPendingImports(); });
}

void TCalWindow::OfferImportFile(const std::string& path) {
  std::string text;
  if (const std::string error = notes::ReadCalendarFileText(path, text); !error.empty()) {
    platform::MessageBox(this, "Import of " + path + ":\n\n" + error, "Import",
                         platform::MessageIcon::Exclamation);
    return;
  }
  OfferImportText(path, text);
}

void TCalWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData() && !CalendarDropOf(*event->mimeData()).IsEmpty()) {
    event->acceptProposedAction();
  }
}

void TCalWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData() && !CalendarDropOf(*event->mimeData()).IsEmpty()) {
    event->acceptProposedAction();
  }
}

void TCalWindow::dropEvent(QDropEvent* event) {
  if (event->mimeData() == nullptr) return;
  const CalendarDrop drop = CalendarDropOf(*event->mimeData());
  if (drop.IsEmpty()) return;
  event->acceptProposedAction();
  // The drag's source waits for the drop to end: the previews come after it.
  QTimer::singleShot(0, this, [this, drop] {
    if (drop.text.isEmpty()) {
      for (const QString& file : drop.files) OfferImport(file);
    } else if (drop.text.size() > exchange::kMaxFileBytes) {
      platform::MessageBox(this, "The dropped calendar is larger than 100 MB: too large to be a "
                           "calendar. Nothing was imported.", "Import",
                           platform::MessageIcon::Exclamation);
    } else if (!offering_) {
      OfferImportText("the dropped calendar", drop.text.toStdString());
    }
  });
}
