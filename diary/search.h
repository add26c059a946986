#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "diary/diary_file_name.h"
#include "diary/diary_text.h"
#include "diary/search_options.h"
#include "storage/file_stamp.h"

namespace diary {

// Where a search stands between its runs. Outlives the diary window.
struct SearchState {
  calendar::Date next;  // examined next; a search date (IsDiaryDate)
  calendar::Date stop;  // reaching it ends the period; never examined. It may lie past
                        // a year bound, where the walk ends at the bound instead.
  int16_t over = 1;  // 1 once the period is used up (or nothing was prepared)
  char fileName[kDiaryNameSize] = {};  // bare name of the date being examined
  // The options the search was prepared with: every run and its not-found
  // message go by them, whatever the options dialog shows since.
  SearchOptions options;
  PlainPhrases plain;  // the options' phrases as plain files hold them
};

// Moves date one step, every month taken as 31 days long. false, with date
// unchanged, when the step would leave the years kFirstYear..kLastYear.
bool StepSearchDate(calendar::Date& date, bool backward);

// Sets up a search from the opening day (the calendar cursor's date) and the
// options: the first date is the one next to the opening day in the search
// direction, and the stop date is periodMonths away with the opening day's
// day number. A period below 1 month counts as 1. When the opening day is
// the first or last date of the years shown, there is nothing to walk and the
// search is over at once. The options are copied into state.
void PrepareSearch(SearchState& state, const calendar::Date& openingDay,
                   const SearchOptions& options);

enum class SearchOutcome {
  Hit,          // date's text holds the phrases; the next run goes on after it
  PeriodEnded,  // the stop date or a year bound was reached; show NotFoundMessage
  ReadFailed,   // date's file is there but could not be read; see below
  NoBlock,      // no block to read into: show the allocation failure; the date is kept
};

// One run's end, for the diary window to show.
struct SearchResult {
  SearchOutcome outcome = SearchOutcome::PeriodEnded;
  calendar::Date date;       // Hit, ReadFailed, NoBlock: the date examined
  std::string fileName;      // Hit, ReadFailed, NoBlock: its file in the data directory
  std::string_view text;     // Hit: the text, in the block, valid until it is read into again
  bool shortened = false;    // Hit: the file holds more than the text (see DiaryLoad)
  int64_t fileSize = 0;      // Hit: bytes in the file
  storage::FileStamp stamp;  // Hit: the file as read, to tell a later change
  std::string error;         // ReadFailed: which file and why
};

// Examines dates from state.next on, by the walk of StepSearchDate, until a
// hit, the end of the period or a failure, reading each existing file into
// block. The direction and the phrases are those of state.options. Every
// examined date is stepped past, a hit too, so the next run (the window's
// "Again") continues after it. A missing file is a day without text. A file
// that is there but cannot be opened or read ends the run with ReadFailed,
// stepped past like any other date: the window tells the user and "Again"
// goes on with the next date, so one bad file cannot stall a search.
// A data directory that is there but cannot be opened ends the run with
// ReadFailed before any date is examined, so "Again" tries the same date.
// A missing data directory holds no days: the period simply runs out.
// A block of nullptr ends the run with NoBlock at the first existing file,
// which stays the next date to examine. Once over, every run gives PeriodEnded.
SearchResult RunSearch(SearchState& state, const std::string& dataDirectory, DiaryTextBlock* block);

}  // namespace diary
