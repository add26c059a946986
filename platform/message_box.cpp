#include "platform/message_box.h"

#include <QMessageBox>
#include <utility>

#include "platform/text_codec.h"

namespace platform {
namespace {

std::function<void(const MessageBoxCall&)>& Observer() {
  static std::function<void(const MessageBoxCall&)> observer;
  return observer;
}

QMessageBox::Icon QtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Stop:
      return QMessageBox::Critical;
    case MessageIcon::Exclamation:
      return QMessageBox::Warning;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// Old texts break lines with "\r" or "\r\n"; Qt wants "\n".
QString DisplayText(std::string_view ansi) {
  QString text = FromAnsi(ansi);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

int MessageBox(QWidget* owner, std::string_view text, std::string_view caption, MessageIcon icon) {
  if (Observer()) {
    Observer()(MessageBoxCall{owner, std::string(text), std::string(caption), icon});
    return 1;
  }
  QMessageBox box(QtIcon(icon), DisplayText(caption), DisplayText(text), QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);
  box.exec();
  return 1;
}

void SetMessageBoxObserver(std::function<void(const MessageBoxCall&)> observer) {
  Observer() = std::move(observer);
}

}  // namespace platform
