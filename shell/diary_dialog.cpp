/*
 * Shows one diary day at a time and saves whichever day is shown. The opening day, a found day, a
 * recalled day and a search hit all end in ShowText, which records the file and its state in
 * diary_.shown; Ok later checks and writes against that record. The opening day is read into
 * diary_.text and other days into diary_.block. Searching, walking and recalling report an event
 * to UpdateBar, which works out the enabled buttons from the bar's state and the found days, so
 * the found days must be changed before it is called.
 */
#include "shell/diary_dialog.h"

#include <QTimer>

#include "diary/button_bar.h"
#include "diary/date_heading.h"
#include "diary/diary_file_name.h"
#include "diary/found_days.h"
#include "diary/found_phrase.h"
#include "diary/on_this_day.h"
#include "diary/search.h"
#include "diary/shown_day.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/wait_cursor.h"
#include "resources/diary_templates.h"
#include "resources/help_book.h"
#include "resources/ids.h"
#include "shell/click_handler.h"
#include "shell/recalled_lines.h"
#include "shell/search_dialog.h"
#include "storage/file_stamp.h"
#include "storage/text_encoding.h"

namespace {
namespace entries = id::entries;

// Exclamation leaves the switch for the last return, which also covers a value outside the
// enumeration.
platform::MessageIcon IconOf(diary::NoticeIcon icon) {
  switch (icon) {
    case diary::NoticeIcon::Stop:
      return platform::MessageIcon::Stop;
    case diary::NoticeIcon::Question:
      return platform::MessageIcon::Question;
    case diary::NoticeIcon::Exclamation:
      break;
  }
  return platform::MessageIcon::Exclamation;
}

// Each button of the bar and the flag that enables it.
struct BarControl {
  int control;
  bool diary::BarButtons::*enabled;
};

// UpdateBar goes through this table, so a bar button left out of it would not follow the bar's
// state.
constexpr BarControl kBarControls[] = {
    {entries::kSearch, &diary::BarButtons::search},
    {entries::kAgain, &diary::BarButtons::again},
    {entries::kNextHit, &diary::BarButtons::nextHit},
    {entries::kPreviousHit, &diary::BarButtons::previousHit},
    {entries::kOrigin, &diary::BarButtons::origin},
};
}  // namespace

// state_ and diary_ are references into the application's state, which must outlive the dialog.
// OK, Cancel and Help pass through OnClick and ignore other notifications, while the bar's buttons
// act on any code; the list reacts to a change of selection only.
TDiaryDialog::TDiaryDialog(AppState& state, QWidget* parent)
    : platform::Dialog(kEntriesTemplate, parent), state_(state), diary_(state.diary) {
  OnNotify(entries::kSearch, [this](int) { HandleSearch(); });
  OnNotify(entries::kAgain, [this](int) { HandleAgain(); });
  OnNotify(entries::kPreviousHit, [this](int) { Walk(diary::HitWalk::Previous); });
  OnNotify(entries::kOrigin, [this](int) { HandleOrigin(); });
  OnNotify(entries::kNextHit, [this](int) { Walk(diary::HitWalk::Next); });
  OnNotify(id::kOk, OnClick([this] { Ok(); }));
  OnNotify(id::kCancel, OnClick([this] { Cancel(); }));
  OnNotify(id::kHelp, OnClick([this] { HandleHelp(); }));
  OnNotify(entries::kOnThisDay, [this](int code) {
    if (code == platform::kNotifySelChange) {
      ShowRecalledDay(ListBoxControl(entries::kOnThisDay).Current());
    }
  });
}

void TDiaryDialog::SetupWindow() {
  ShowOpeningDay();
  ShowOnThisDay();
}

void TDiaryDialog::ShowOnThisDay() {
  diary::RecalledTexts found;
  {
    // The inner block ends the wait cursor before any box about unreadable files comes up.
    platform::WaitCursor wait;
    found = diary::RecallDiaryTexts(state_.dataDirectory, state_.calendar.cursor.SelectedDate(),
                                    diary_.block);
  }
  recalled_ = ListRecalled(ListBoxControl(entries::kOnThisDay), found.days);
  TellUnreadFiles(this, found.unreadable, diary::kReadFailureCaption);
}

void TDiaryDialog::ShowRecalledDay(int line) {
  if (line < 0 || line >= static_cast<int>(recalled_.size())) return;
  const calendar::Date& date = recalled_[static_cast<std::size_t>(line)];
  if (ControlModified(entries::kText) && !Ask(diary::LeaveTypedTextNotice(date))) {
    // The typed text stays, and so does the line of the day it belongs to;
    // once the click is done, since the list selects the clicked line after
    // telling of it.
    QTimer::singleShot(0, this,
                       [this] { ListBoxControl(entries::kOnThisDay).Select(recalledLine_); });
    return;
  }
  // Set only once the question is settled, so until then it still names the line to go back to.
  recalledLine_ = line;
  ShowOtherDay(date, diary::MakeDiaryFileName(state_.dataDirectory, date), false);
  UpdateBar(diary::BarEvent::Recalled);
}

void TDiaryDialog::ShowOpeningDay() {
  const calendar::CalendarCursor& cursor = state_.calendar.cursor;
  SetControlText(entries::kHeading,
                 diary::FullDateHeading(cursor.SelectedDate(), cursor.SelectedWeekday()));
  const std::string fileName =
      diary::MakeDiaryFileName(state_.dataDirectory, cursor.SelectedDate());
  const diary::DiaryLoad load = diary::LoadDiaryText(fileName, diary_.text);
  ShowText(fileName, diary::DiaryText(diary_.text), load);
  // Emptied before UpdateBar, which reads the found days to choose the buttons.
  diary::ClearFoundDays(diary_.foundDays);
  UpdateBar(diary::BarEvent::Opened);
}

// text is in the file's own encoding and may be a view of diary_.text, of diary_.block or of a
// search result. A notice about the load comes last, so its box stands over the day it speaks of.
void TDiaryDialog::ShowText(const std::string& fileName, std::string_view text,
                            const diary::DiaryLoad& load, bool markPhrase) {
  diary_.shown = diary::KeepShownDay(fileName, load, text, diary_.text);
  // The file's bytes stay in the buffer for an unedited OK; the window shows
  // them as text of the file's encoding.
  const std::string shown = storage::FileTextToUtf8(text);
  SetControlText(entries::kText, shown);
  // A found day opens on the phrase that made it one, not on its top.
  if (markPhrase) {
    if (const auto span = diary::FirstPhraseSpan(diary_.searchState.options, text)) {
      SelectControlText(entries::kText, shown, span->begin, span->end);
    }
  }
  if (const std::optional<diary::Notice> notice = diary::ShownDayNotice(fileName, load)) {
    Tell(*notice);
  }
}

void TDiaryDialog::Tell(const diary::Notice& notice) {
  platform::MessageBox(this, notice.text, notice.caption, IconOf(notice.icon));
}

bool TDiaryDialog::Ask(const diary::Notice& notice) {
  return platform::MessageBox(this, notice.text, notice.caption, IconOf(notice.icon),
                              platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes;
}

void TDiaryDialog::HandleOrigin() {
  ShowOpeningDay();
  // The opening day belongs to no line of the list, so both the remembered line and the visible
  // selection are dropped.
  recalledLine_ = -1;
  ListBoxControl(entries::kOnThisDay).Select(-1);
}

void TDiaryDialog::UpdateBar(diary::BarEvent event) {
  // The new state is stored first, because the flags are worked out from it.
  diary_.bar = diary::NextBarState(diary_.bar, event);
  const diary::BarButtons buttons = diary::EnabledButtons(diary_.bar, diary_.foundDays);
  for (const BarControl& button : kBarControls) {
    EnableControl(button.control, buttons.*button.enabled);
  }
}

void TDiaryDialog::ShowFoundDay(int slot) {
  calendar::Date date;
  // A slot without a date changes nothing: the shown day and the position both stay.
  if (!diary::FoundDayDate(diary_.foundDays, slot, date)) return;
  // The position moves along with the shown day, so the next walk counts from here.
  diary_.foundDays.position = static_cast<int16_t>(slot);
  ShowOtherDay(date, diary::FoundDayFileName(diary_.foundDays, state_.dataDirectory, slot), true);
}

void TDiaryDialog::ShowOtherDay(const calendar::Date& date, const std::string& fileName,
                                bool markPhrase) {
  const diary::DiaryLoad load = diary::LoadDiaryText(fileName, diary_.block);
  ShowText(fileName, diary::DiaryText(diary_.block), load, markPhrase);
  SetControlText(entries::kHeading, diary::ShortDateHeading(date));
}

void TDiaryDialog::Walk(diary::HitWalk walk) {
  const int slot = diary::WalkSlot(diary_.foundDays, walk);
  // Slot 0 means there is no day to walk to. The shown day then stays, but the bar is still
  // brought up to date.
  if (slot != 0) ShowFoundDay(slot);
  UpdateBar(diary::BarEvent::Walked);
}

void TDiaryDialog::ShowSearchHit(const diary::SearchResult& hit) {
  const calendar::Date& date = hit.date;
  SetControlText(entries::kHeading, diary::ShortDateHeading(date));
  // The search has already read the file, so the load record is filled from the hit instead of
  // reading it again. Its stamp belongs to that reading, and MaySave later compares the file's
  // present stamp with the record kept from it.
  diary::DiaryLoad load;
  load.status = diary::DiaryReadStatus::Read;
  load.shortened = hit.shortened;
  load.fileSize = hit.fileSize;
  load.length = static_cast<int32_t>(hit.text.size());
  load.stamp = hit.stamp;
  ShowText(hit.fileName, hit.text, load, true);
  diary::AppendFoundDay(diary_.foundDays, date);
  UpdateBar(diary::BarEvent::Hit);
}

void TDiaryDialog::HandleSearch() {
  TSearchDialog dialog(diary_.searchOptions, this);
  // After Cancel the prepared search is left as it was, so "Again" still goes on with the earlier
  // one.
  if (dialog.Execute() != platform::kResultOk) return;
  const calendar::CalendarCursor& cursor = state_.calendar.cursor;
  // Starts from the calendar's selected date, not from the day now shown.
  diary::PrepareSearch(diary_.searchState, cursor.SelectedDate(), diary_.searchOptions);
  // The search begins once the options dialog has gone from the screen.
  SetTimer(id::timer::kSearch, 1);
}

void TDiaryDialog::WMTimer(int) {
  // The timer is stopped before the search runs, so one OK in the options starts one search and
  // later ticks do not repeat it.
  if (KillTimer(id::timer::kSearch)) RunSearch();
}

// Does not prepare the search anew: diary_.searchState carries on from where the last run stopped.
void TDiaryDialog::HandleAgain() {
  RunSearch();
}

// Runs one step of the search, up to the next hit or the reason for stopping. The wait cursor ends
// with the inner block, before a box can appear. Where the step fails or the period ends, the bar
// is updated before the box, so the buttons are already right behind it.
void TDiaryDialog::RunSearch() {
  diary::SearchResult result;
  {
    platform::WaitCursor wait;
    result = diary::RunSearch(diary_.searchState, state_.dataDirectory, &diary_.block);
  }
  switch (result.outcome) {
    case diary::SearchOutcome::Hit:
      ShowSearchHit(result);
      break;
    case diary::SearchOutcome::PeriodEnded: {
      UpdateBar(diary::BarEvent::PeriodEnded);
      const diary::SearchMessage message = diary::NotFoundMessage(diary_.searchState.options);
      platform::MessageBox(this, message.text, message.caption, platform::MessageIcon::Exclamation);
      break;
    }
    case diary::SearchOutcome::ReadFailed:
      // The date is stepped past: "Again" goes on with the next one.
      UpdateBar(diary::BarEvent::ReadFailed);
      platform::MessageBox(this, result.error, diary::kReadFailureCaption,
                           platform::MessageIcon::Stop);
      break;
    case diary::SearchOutcome::NoBlock:
      UpdateBar(diary::BarEvent::NoBlock);
      platform::MessageBox(this, result.fileName, diary::kAllocationFailureCaption,
                           platform::MessageIcon::Stop);
      break;
  }
}

// Both branches give bytes in the file's encoding, the form that MaySave checks and SaveDiaryText
// writes.
std::string TDiaryDialog::TextToSave() const {
  if (!ControlModified(entries::kText)) return std::string(diary::DiaryText(diary_.text));
  return storage::Utf8ToFileText(ControlText(entries::kText));
}

bool TDiaryDialog::MaySave(std::string_view text) {
  // Taken once, so all the questions of one OK are judged against the same state of the file.
  const storage::FileStamp now = storage::StampOfPath(diary_.shown.file);
  diary::SaveDecision decision = diary::DecideSave(diary_.shown, text, now);
  while (decision.verdict != diary::SaveVerdict::Save) {
    if (decision.verdict == diary::SaveVerdict::Refuse) {
      Tell(decision.notice);
      return false;
    }
    if (!Ask(decision.notice)) return false;
    // decision.resume tells DecideSave where to go on, so a question answered Yes is not put
    // again. With two questions, Yes and Yes reach Save; Yes and No return false with nothing
    // written.
    decision = diary::DecideSave(diary_.shown, text, now, decision.resume);
  }
  return true;
}

void TDiaryDialog::Ok() {
  // The same string is checked, kept and written, so what is saved is exactly what MaySave agreed
  // to.
  const std::string text = TextToSave();
  if (!MaySave(text)) return;
  // Fits whole: MaySave refused a longer text.
  diary::CopyDiaryText(text, diary_.text);
  diary::DiarySave saved;
  {
    platform::WaitCursor wait;
    ++state_.dataWrites;  // a sync running meanwhile looks again before it writes
    saved = diary::SaveDiaryText(diary_.shown.file, text);
  }
  if (!saved.ok) {
    // The window stays open with the text, so nothing typed is lost.
    Tell(diary::SaveFailedNotice(saved));
    return;
  }
  // Brings the record of the shown day in line with the file just written; done only after a
  // successful save.
  diary::MarkSaved(diary_.shown, text, saved);
  EndDialog(platform::kResultOk);
}

void TDiaryDialog::Cancel() {
  EndDialog(platform::kResultCancel);
}

void TDiaryDialog::HandleHelp() {
  platform::ShowHelp(this, kHelpFile, id::help::kDiary);
}
