#pragma once
#include <functional>
#include <span>

#include "platform/dialog_ids.h"

class QWidget;

namespace platform {

// One page of the help book: the topic number the program asks for and the
// page's address (a "qrc:" or "file:" URL).
struct HelpTopic {
  unsigned long context;
  const char* page;
};

// The pages the help window shows. An unknown topic opens the contents.
struct HelpBook {
  const char* contents;
  const char* usingHelp;  // the help window's own instructions
  std::span<const HelpTopic> topics;
};

// The book that help calls open; the program sets it once at start.
void SetHelpBook(const HelpBook& book);

// Opens the help window at a topic of the book. The window is not modal, is
// reused from call to call and stays open beside the program.
void ShowHelp(QWidget* owner, const char* helpFile, unsigned long context);
// Opens the help window at its own instructions; an observer sees it as a
// call with no file and the context kHelpOnHelp.
void ShowHelpOnHelp(QWidget* owner);

// Tests see every help call here instead of the window; pass nullptr for the real viewer.
void SetHelpObserver(
    std::function<void(QWidget* owner, const char* file, unsigned long context)> observer);

}  // namespace platform
