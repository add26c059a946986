/*
 * Turns a help request into a page address and shows it in the help window. A request goes to the
 * observer if one is set and ends there; otherwise the page comes from the stored book and goes to
 * HelpWindow::Open with the contents page.
 */
#include "platform/help.h"

#include <QUrl>
#include <utility>

#include "platform/dialog_ids.h"
#include "platform/help_window.h"

namespace platform {
namespace {

std::function<void(QWidget*, const char*, unsigned long)>& Observer() {
  static std::function<void(QWidget*, const char*, unsigned long)> observer;
  return observer;
}

HelpBook& Book() {
  static HelpBook book{};
  return book;
}

QUrl PageOf(unsigned long context) {
  for (const HelpTopic& topic : Book().topics) {
    if (topic.context == context) return QUrl(QString::fromLatin1(topic.page));
  }
  // Never nothing: a topic the book lacks opens its contents.
  return QUrl(QString::fromLatin1(Book().contents != nullptr ? Book().contents : ""));
}

}  // namespace

void SetHelpBook(const HelpBook& book) {
  // Copies the pointers and the span, not what they point at, so the strings and the topic array
  // must outlive later help calls.
  Book() = book;
}

void ShowHelp(QWidget* owner, const char* helpFile, unsigned long context) {
  if (Observer()) {
    Observer()(owner, helpFile, context);
    return;
  }
  HelpWindow::Open(owner, PageOf(context), QUrl(QString::fromLatin1(Book().contents)));
}

void ShowHelpOnHelp(QWidget* owner) {
  if (Observer()) {
    Observer()(owner, nullptr, kHelpOnHelp);
    return;
  }
  // A book without usingHelp shows its contents instead.
  const char* page = Book().usingHelp != nullptr ? Book().usingHelp : Book().contents;
  HelpWindow::Open(owner, QUrl(QString::fromLatin1(page)),
                   QUrl(QString::fromLatin1(Book().contents)));
}

void SetHelpObserver(
    std::function<void(QWidget* owner, const char* file, unsigned long context)> observer) {
  Observer() = std::move(observer);
}

}  // namespace platform
