#pragma once
#include <functional>

class QWidget;

namespace platform {

// Opens the program's help at a topic, owned by a window.
void ShowHelp(QWidget* owner, const char* helpFile, unsigned long context);

// Tests see every help call here; pass nullptr for the real viewer.
void SetHelpObserver(
    std::function<void(QWidget* owner, const char* file, unsigned long context)> observer);

}  // namespace platform
