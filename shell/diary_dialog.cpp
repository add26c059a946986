#include "shell/diary_dialog.h"

#include <cstring>

#include "diary/date_heading.h"
#include "diary/diary_file_name.h"
#include "diary/found_days.h"
#include "diary/search.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/wait_cursor.h"
#include "resources/diary_templates.h"
#include "resources/help_book.h"
#include "resources/ids.h"
#include "shell/click_handler.h"
#include "shell/search_dialog.h"

namespace {
namespace entries = id::entries;

std::string Bytes(int64_t count) {
  return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}
}  // namespace

TDiaryDialog::TDiaryDialog(AppState& state, QWidget* parent)
    : platform::Dialog(kEntriesTemplate, parent), state_(state), diary_(state.diary) {
  OnNotify(entries::kSearch, [this](int) { HandleSearch(); });
  OnNotify(entries::kAgain, [this](int) { HandleAgain(); });
  OnNotify(entries::kPreviousHit, [this](int) { ShowPreviousHit(); });
  OnNotify(entries::kOrigin, [this](int) { HandleOrigin(); });
  OnNotify(entries::kNextHit, [this](int) { ShowNextHit(); });
  OnNotify(id::kOk, OnClick([this] { Ok(); }));
  OnNotify(id::kCancel, OnClick([this] { Cancel(); }));
  OnNotify(id::kHelp, OnClick([this] { HandleHelp(); }));
}

void TDiaryDialog::SetupWindow() {
  const calendar::CalendarCursor& cursor = state_.calendar.cursor;
  SetControlText(entries::kHeading,
                 diary::FullDateHeading(cursor.year, cursor.month, cursor.day, cursor.weekday));
  const std::string fileName =
      diary::MakeDiaryFileName(state_.dataDirectory, cursor.year, cursor.month, cursor.day);
  const diary::DiaryLoad load = diary::LoadDiaryText(fileName, diary_.text);
  ShowText(fileName, diary::DiaryText(diary_.text), load);
  EnableControl(entries::kSearch, true);
  EnableControl(entries::kPreviousHit, false);
  EnableControl(entries::kAgain, false);
  EnableControl(entries::kOrigin, false);
  EnableControl(entries::kNextHit, false);
  diary::ClearFoundDays(diary_.foundDays);
}

void TDiaryDialog::ShowText(const std::string& fileName, std::string_view text,
                            const diary::DiaryLoad& load) {
  // The shown day's bytes, kept for an unedited OK.
  if (text.data() != diary_.text.text) {
    std::memcpy(diary_.text.text, text.data(), text.size());
    diary_.text.text[text.size()] = '\0';
  }
  SetControlText(entries::kText, text);
  diary_.shownDayFile = fileName;
  diary_.shownShortened = load.status == diary::DiaryReadStatus::Read && load.shortened;
  diary_.shownFileSize = load.fileSize;
  diary_.shownUnreadable = load.status == diary::DiaryReadStatus::Failed;
  if (diary_.shownUnreadable) {
    platform::MessageBox(this,
                         load.error +
                             "\n\nThe window shows an empty text for this day, and OK will not "
                             "save over its file.",
                         diary::kReadFailureCaption, platform::MessageIcon::Stop);
  } else if (diary_.shownShortened) {
    platform::MessageBox(this,
                         fileName + " holds " + Bytes(load.fileSize) + ", of which the window " +
                             "shows the first " + Bytes(load.length) +
                             (load.fileSize <= diary::kLongestDiaryText
                                  ? " (the text stops at a zero byte)."
                                  : " (a day holds at most " +
                                        std::to_string(diary::kLongestDiaryText) + " bytes)."),
                         "Diary Entry", platform::MessageIcon::Exclamation);
  }
}

void TDiaryDialog::HandleOrigin() {
  SetupWindow();
}

void TDiaryDialog::EnableWalkButtons() {
  const diary::FoundDayList& found = diary_.foundDays;
  EnableControl(entries::kPreviousHit, found.position >= 2);
  EnableControl(entries::kNextHit, found.position < found.count);
}

void TDiaryDialog::ShowFoundDay(int slot) {
  diary::DiaryDate date;
  if (!diary::FoundDayDate(diary_.foundDays, slot, date)) return;
  const std::string fileName =
      diary::FoundDayFileName(diary_.foundDays, state_.dataDirectory, slot);
  diary_.foundDays.position = static_cast<int16_t>(slot);
  const diary::DiaryLoad load = diary::LoadDiaryText(fileName, diary_.block);
  ShowText(fileName, diary::DiaryText(diary_.block), load);
  SetControlText(entries::kHeading, diary::ShortDateHeading(date.year, date.month, date.day));
}

void TDiaryDialog::ShowPreviousHit() {
  if (diary_.foundDays.position >= 2) ShowFoundDay(diary_.foundDays.position - 1);
  EnableWalkButtons();
}

void TDiaryDialog::ShowNextHit() {
  if (diary_.foundDays.position < diary_.foundDays.count) {
    ShowFoundDay(diary_.foundDays.position + 1);
  }
  EnableWalkButtons();
}

void TDiaryDialog::ShowSearchHit(const diary::DiaryDate& date, const std::string& fileName,
                                 std::string_view text, bool shortened, int64_t fileSize) {
  EnableControl(entries::kSearch, false);
  SetControlText(entries::kHeading, diary::ShortDateHeading(date.year, date.month, date.day));
  diary::DiaryLoad load;
  load.status = diary::DiaryReadStatus::Read;
  load.shortened = shortened;
  load.fileSize = fileSize;
  load.length = static_cast<int32_t>(text.size());
  ShowText(fileName, text, load);
  diary::AppendFoundDay(diary_.foundDays, date);
  EnableControl(entries::kOrigin, true);
  EnableControl(entries::kAgain, true);
  EnableWalkButtons();
}

void TDiaryDialog::HandleSearch() {
  TSearchDialog dialog(diary_.searchOptions, this);
  if (dialog.Execute() != platform::kResultOk) return;
  const calendar::CalendarCursor& cursor = state_.calendar.cursor;
  diary::PrepareSearch(diary_.searchState, cursor.year, cursor.month, cursor.day,
                       diary_.searchOptions);
  // The search begins once the options dialog has gone from the screen.
  SetTimer(id::timer::kSearch, 1);
}

void TDiaryDialog::WMTimer(int) {
  if (KillTimer(id::timer::kSearch)) RunSearch();
}

void TDiaryDialog::HandleAgain() {
  RunSearch();
}

void TDiaryDialog::RunSearch() {
  diary::SearchResult result;
  {
    platform::WaitCursor wait;
    result = diary::RunSearch(diary_.searchState, diary_.searchOptions, state_.dataDirectory,
                              &diary_.block);
  }
  switch (result.outcome) {
    case diary::SearchOutcome::Hit:
      ShowSearchHit(result.date, result.fileName, result.text, result.shortened, result.fileSize);
      break;
    case diary::SearchOutcome::PeriodEnded: {
      EnableControl(entries::kAgain, false);
      const diary::SearchMessage message = diary::NotFoundMessage(diary_.searchOptions);
      platform::MessageBox(this, message.text, message.caption, platform::MessageIcon::Exclamation);
      break;
    }
    case diary::SearchOutcome::ReadFailed:
      // The date is stepped past: "Again" goes on with the next one.
      EnableControl(entries::kAgain, true);
      platform::MessageBox(this, result.error, diary::kReadFailureCaption,
                           platform::MessageIcon::Stop);
      break;
    case diary::SearchOutcome::NoBlock:
      platform::MessageBox(this, result.fileName, diary::kAllocationFailureCaption,
                           platform::MessageIcon::Stop);
      break;
  }
}

std::string TDiaryDialog::TextToSave() const {
  if (!ControlModified(entries::kText)) return std::string(diary::DiaryText(diary_.text));
  return ControlText(entries::kText);
}

void TDiaryDialog::Ok() {
  if (diary_.shownUnreadable) {
    platform::MessageBox(this,
                         diary_.shownDayFile +
                             " could not be read, so it is not saved over. Its text stays as "
                             "it is on the disk.",
                         "Diary Entry", platform::MessageIcon::Exclamation);
    return;
  }
  const std::string text = TextToSave();
  if (text.size() > static_cast<std::size_t>(diary::kLongestDiaryText)) {
    platform::MessageBox(this,
                         "The text has " + Bytes(static_cast<int64_t>(text.size())) +
                             "; a day holds at most " + std::to_string(diary::kLongestDiaryText) +
                             ". Shorten it before saving.",
                         "Diary Entry", platform::MessageIcon::Exclamation);
    return;
  }
  if (diary_.shownShortened) {
    const int64_t lost = diary_.shownFileSize - static_cast<int64_t>(text.size());
    const std::string question =
        diary_.shownDayFile + " holds " + Bytes(diary_.shownFileSize) +
        ", more than the window shows. Saving replaces the whole file with the " +
        Bytes(static_cast<int64_t>(text.size())) + " shown here" +
        (lost > 0 ? ", and " + Bytes(lost) + " of it would be lost." : ".") + "\n\nSave anyway?";
    if (platform::MessageBox(this, question, "Diary Entry", platform::MessageIcon::Question,
                             platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes) {
      return;
    }
  }
  std::memmove(diary_.text.text, text.data(), text.size());
  diary_.text.text[text.size()] = '\0';
  diary::DiarySave saved;
  {
    platform::WaitCursor wait;
    saved = diary::SaveDiaryText(diary_.shownDayFile, text);
  }
  if (!saved.ok) {
    // The window stays open with the text, so nothing typed is lost.
    platform::MessageBox(this,
                         "The diary could not be saved to " + saved.fileName + ":\n" + saved.error,
                         "Diary Entry", platform::MessageIcon::Exclamation);
    return;
  }
  diary_.shownShortened = false;
  EndDialog(platform::kResultOk);
}

void TDiaryDialog::Cancel() {
  EndDialog(platform::kResultCancel);
}

void TDiaryDialog::HandleHelp() {
  platform::ShowHelp(this, kHelpFile, id::help::kDiary);
}
