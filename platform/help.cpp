#include "platform/help.h"

#include <utility>

namespace platform {
namespace {

std::function<void(QWidget*, const char*, unsigned long)>& Observer() {
  static std::function<void(QWidget*, const char*, unsigned long)> observer;
  return observer;
}

}  // namespace

void ShowHelp(QWidget* owner, const char* helpFile, unsigned long context) {
  if (Observer()) {
    Observer()(owner, helpFile, context);
    return;
  }
  // No viewer yet: a help call quietly does nothing rather than nag the user.
}

void SetHelpObserver(
    std::function<void(QWidget* owner, const char* file, unsigned long context)> observer) {
  Observer() = std::move(observer);
}

}  // namespace platform
