#pragma once
#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace platform {

enum class MessageIcon { None, Stop, Exclamation, Question };
enum class MessageButtons { Ok, YesNo };

// What a box returns: the button that closed it.
enum class MessageAnswer { Ok, Yes, No };

struct MessageBoxCall {
  QWidget* owner;
  std::string text;     // UTF-8, as given: "\r\n" or "\r" still break lines
  std::string caption;  // UTF-8
  MessageIcon icon;
  MessageButtons buttons;
};

// A modal box; text and caption are UTF-8, and "\r\n" or "\r" in them break
// lines as "\n" does. Returns the answer of the button that closed it (Esc and the
// close box answer No in a Yes/No box).
MessageAnswer MessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                         MessageIcon icon, MessageButtons buttons = MessageButtons::Ok);

// Tests see every box here instead of a modal window; pass nullptr to show boxes again.
// A watched box answers what SetNextAnswer gave, else OK, or No for a question.
void SetMessageBoxObserver(std::function<void(const MessageBoxCall&)> observer);
// The answer of the next watched box, once.
void SetNextAnswer(MessageAnswer answer);

}  // namespace platform
