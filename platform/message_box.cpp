/*
 * Shows a modal message box or, while an observer is set, reports the call to it and answers
 * without a window. The observer and one prepared answer are kept between calls. Set the observer
 * first and the answer second, because SetMessageBoxObserver discards a prepared answer.
 */
#include "platform/message_box.h"

#include <QMessageBox>
#include <optional>
#include <utility>

#include "platform/button_glyphs.h"
#include "platform/text_codec.h"

namespace platform {
namespace {

std::function<void(const MessageBoxCall&)>& Observer() {
  static std::function<void(const MessageBoxCall&)> observer;
  return observer;
}

std::optional<MessageAnswer>& NextAnswer() {
  static std::optional<MessageAnswer> answer;
  return answer;
}

QMessageBox::Icon QtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Stop:
      return QMessageBox::Critical;
    case MessageIcon::Exclamation:
      return QMessageBox::Warning;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// Old texts break lines with "\r" or "\r\n"; Qt wants "\n".
QString DisplayText(std::string_view utf8) {
  QString text = FromUtf8(utf8);
  // Pairs go first: were the lone "\r" replaced before them, "a\r\nb" would become "a\n\nb" and
  // show an empty line.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

MessageAnswer WatchedAnswer(MessageButtons buttons) {
  // The exchange empties the slot as it reads it, so a prepared answer serves one box only.
  if (std::optional<MessageAnswer> answer = std::exchange(NextAnswer(), std::nullopt)) {
    return *answer;
  }
  return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

}  // namespace

MessageAnswer MessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                         MessageIcon icon, MessageButtons buttons) {
  if (Observer()) {
    // The observer gets the text with its line breaks as passed. It runs before the answer is
    // fetched, so it can still call SetNextAnswer for this very box.
    Observer()(MessageBoxCall{owner, std::string(text), std::string(caption), icon, buttons});
    return WatchedAnswer(buttons);
  }
  const bool question = buttons == MessageButtons::YesNo;
  QMessageBox box(QtIcon(icon), DisplayText(caption), DisplayText(text),
                  question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner);
  // Keeps Qt from taking text that looks like markup for rich text.
  box.setTextFormat(Qt::PlainText);
  // button() returns null for a button the box lacks, so UseButtonGlyph must accept null.
  UseButtonGlyph(box.button(QMessageBox::Ok), ButtonGlyph::Check);
  UseButtonGlyph(box.button(QMessageBox::Yes), ButtonGlyph::Check);
  UseButtonGlyph(box.button(QMessageBox::No), ButtonGlyph::Cross);
  if (question) {
    // The safe answer is the one Enter and Esc give.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
  }
  const int pressed = box.exec();
  // An OK box answers Ok however it was closed, Esc included.
  if (!question) return MessageAnswer::Ok;
  return pressed == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

void SetMessageBoxObserver(std::function<void(const MessageBoxCall&)> observer) {
  Observer() = std::move(observer);
  NextAnswer().reset();
}

void SetNextAnswer(MessageAnswer answer) {
  NextAnswer() = answer;
}

}  // namespace platform
