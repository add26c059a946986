#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date.h"
#include "diary/button_bar.h"
#include "diary/diary_text.h"
#include "diary/shown_day.h"
#include "platform/dialog.h"
#include "shell/app_state.h"

// "Diary Entry": the text of one day, opened on the calendar's selected day.
// OK saves the day shown; the search shows each day it finds, and "<<", ">>"
// and Origin walk the found days and return to the opening day.
class TDiaryDialog : public platform::Dialog {
  Q_OBJECT
 public:
  TDiaryDialog(AppState& state, QWidget* parent);

 protected:
  void SetupWindow() override;
  void WMTimer(int timerId) override;

 private:
  // The calendar's selected day, read afresh: on opening and by Origin.
  void ShowOpeningDay();
  // Fills "On this day" with the opening day's earlier years, once a window.
  void ShowOnThisDay();
  // A line of "On this day" chosen: that year's day, shown as a found day is.
  void ShowRecalledDay(int line);
  // Reads a day other than the opening one into the block and shows it
  // under its short heading: the way found and recalled days are shown.
  void ShowOtherDay(const calendar::Date& date, const std::string& fileName, bool markPhrase);
  void HandleOrigin();
  // "<<" and ">>": the found day after or before the one shown.
  void Walk(diary::HitWalk walk);
  void ShowFoundDay(int slot);
  void ShowSearchHit(const diary::SearchResult& hit);
  void HandleSearch();
  void HandleAgain();
  void RunSearch();
  void Ok();
  void Cancel();
  void HandleHelp();

  // Puts a day's text into the window and keeps it as the one OK saves into.
  // markPhrase (a found day) selects the first occurrence of the search's
  // phrases and scrolls it into view.
  void ShowText(const std::string& fileName, std::string_view text, const diary::DiaryLoad& load,
                bool markPhrase = false);
  void Tell(const diary::Notice& notice);
  // A Yes/No question; true on Yes.
  bool Ask(const diary::Notice& notice);
  // OK's checks in turn, each refusal told and each question asked: true
  // when text may be written over the shown day.
  bool MaySave(std::string_view text);
  // Moves the bar on by event and enables its buttons as its state says, all at once.
  void UpdateBar(diary::BarEvent event);
  // The text OK saves: the day's bytes as read when nothing was typed, so an
  // unedited day is written back exactly; the typed text otherwise.
  std::string TextToSave() const;

  AppState& state_;
  DiaryState& diary_;
  std::vector<calendar::Date> recalled_;  // the day of each line of "On this day"
  int recalledLine_ = -1;                 // the line whose day is shown, -1 for none
};
