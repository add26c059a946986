#pragma once
#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace platform {

enum class MessageIcon { None, Stop, Exclamation };

struct MessageBoxCall {
  QWidget* owner;
  std::string text;     // Windows-1252
  std::string caption;  // Windows-1252
  MessageIcon icon;
};

// A modal box with one OK button; returns 1 when it is closed.
int MessageBox(QWidget* owner, std::string_view text, std::string_view caption, MessageIcon icon);

// Tests see every box here instead of a modal window; pass nullptr to show boxes again.
void SetMessageBoxObserver(std::function<void(const MessageBoxCall&)> observer);

}  // namespace platform
