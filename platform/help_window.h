#pragma once
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace platform {

// The help viewer: the book's pages with their links, back and forward, and
// a way to the contents. One window for the whole run, not modal and owned
// by no other window, so it stays open beside the program; Esc closes it.
class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  // Shows page in the help window, making it on first use beside the owner's
  // window; contents is where the Contents button leads.
  static HelpWindow* Open(QWidget* owner, const QUrl& page, const QUrl& contents);
  // The help window when one was made, else nullptr.
  static HelpWindow* Existing();

  QTextBrowser* Browser() const { return browser_; }
  QUrl Page() const;

 private:
  HelpWindow();
  void PlaceBeside(QWidget* owner);
  void UpdateTitle();

  QTextBrowser* browser_ = nullptr;
  QToolButton* contentsButton_ = nullptr;
  QToolButton* backButton_ = nullptr;
  QToolButton* forwardButton_ = nullptr;
  QUrl contents_;
};

}  // namespace platform
