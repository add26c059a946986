// Help, Using Help and About: each gives the calendar window back its moon
// marks through the redraw timer once the window is active again.
#include "platform/help.h"
#include "resources/help_book.h"
#include "resources/ids.h"
#include "shell/about_dialog.h"
#include "shell/cal_window.h"

void TCalWindow::BuildHelpCommands() {
  OnCommand(id::cmd::kHelp, [this] { CMHelp(); });
  OnCommand(id::cmd::kUsingHelp, [this] { CMUsingHelp(); });
  OnCommand(id::cmd::kAbout, [this] { CMAbout(); });
  OnCommand(id::cmd::kPeople, [this] { CMPeople(); });
  OnCommand(id::cmd::kReminders, [this] { CMReminders(); });
  OnCommand(id::cmd::kPrint, [this] { CMPrint(); });
}

void TCalWindow::CMHelp() {
  platform::ShowHelp(this, kHelpFile, helpContext_);
  SetRedrawTimer();
}

void TCalWindow::CMUsingHelp() {
  platform::ShowHelpOnHelp(this);
  SetRedrawTimer();
}

void TCalWindow::CMAbout() {
  TAboutDialog dialog(state_.dataDirectory, this);
  dialog.Execute();
  SetRedrawTimer();
}
