/*
 * Lists a day's notes from earlier years and gives back the day of the chosen line. The search
 * runs when the window is set up, not at construction, and fills the list and the days behind it
 * together. OK and a double-click end the same way, looking up the day by the line's index.
 */
#include "shell/on_this_day_dialog.h"

#include <memory>

#include "notes/recalled_notes.h"
#include "platform/help.h"
#include "platform/wait_cursor.h"
#include "resources/help_book.h"
#include "resources/ids.h"
#include "resources/on_this_day_template.h"
#include "shell/click_handler.h"
#include "shell/recalled_lines.h"

namespace onthisday = id::onthisday;

TOnThisDayDialog::TOnThisDayDialog(const std::string& dataDirectory, const calendar::Date& day,
                                   QWidget* parent)
    : platform::Dialog(kOnThisDayTemplate, parent), dataDirectory_(dataDirectory), day_(day) {
  OnNotify(onthisday::kNotes, [this](int code) {
    if (code == platform::kNotifyDoubleClick) Ok();
  });
  OnNotify(id::kOk, OnClick([this] { Ok(); }));
  OnNotify(id::kCancel, OnClick([this] { EndDialog(platform::kResultCancel); }));
  OnNotify(id::kHelp,
           OnClick([this] { platform::ShowHelp(this, kHelpFile, id::help::kOnThisDay); }));
}

void TOnThisDayDialog::SetupWindow() {
  // Declared outside the block so that the wait cursor is gone before a message box can open.
  notes::RecalledNotes found;
  {
    platform::WaitCursor wait;
    // A store of its own: the window's month stays as it is, unsaved notes too.
    const auto scratch = std::make_unique<notes::NotesStore>();
    found = notes::RecallNotes(*scratch, dataDirectory_, day_);
  }
  SetControlText(onthisday::kHeading, notes::RecalledNotesHeading(day_, !found.notes.empty()));
  lineDays_ = ListRecalled(ListBoxControl(onthisday::kNotes), found.notes);
  TellUnreadFiles(this, found.unreadable, "Notes File Not Read");
}

void TOnThisDayDialog::Ok() {
  const int line = ListBoxControl(onthisday::kNotes).Current();
  // With no valid current line chosen_ stays empty, yet the dialog still ends with OK. The sign is
  // tested before the cast to an unsigned index.
  if (line >= 0 && line < static_cast<int>(lineDays_.size())) {
    chosen_ = lineDays_[static_cast<std::size_t>(line)];
  }
  EndDialog(platform::kResultOk);
}
