#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date.h"
#include "diary/diary_buffers.h"
#include "diary/shown_day.h"

namespace diary {

// How many characters (as a person counts them) of a text's first line an
// "On this day" line shows before it is cut with "…".
inline constexpr std::size_t kRecalledLineCharacters = 60;

// The start of a diary text, for one line: the file's bytes read in the
// file's encoding, leading blank lines and blanks passed over, up to the
// first line break, cut after at most `characters` characters (at the last
// blank when one stands in the second half) and then ending in "…". Empty
// for a text of blanks only. UTF-8.
std::string FirstLineOf(std::string_view fileText,
                        std::size_t characters = kRecalledLineCharacters);

// A day of an earlier year with a text.
struct RecalledText {
  calendar::Date date;
  std::string line;  // "2019: Snow all day, the pass closed…" (UTF-8)
};

struct [[nodiscard]] RecalledTexts {
  std::vector<RecalledText> days;       // newest first
  std::vector<std::string> unreadable;  // each file there that could not be read, once, in words
};

// The diary texts written on the days of earlier years that day recalls
// (calendar::ForEachRecalledDay: 29 February included as it says), newest
// first. Only the file names of those days are looked for, so the cost is
// one failed open per earlier year, not a read of the whole diary. A day
// whose text is blank is left out; a file that is there but cannot be read
// is left out and named in unreadable. Reads each text into block; writes
// nothing.
RecalledTexts RecallDiaryTexts(const std::string& dataDirectory, const calendar::Date& day,
                               DiaryTextBlock& block);

// Asked before a line of "On this day" replaces a text the user typed into
// and has not saved: a glance at another year should not cost it. Yes shows
// the recalled day.
Notice LeaveTypedTextNotice(const calendar::Date& recalled);

}  // namespace diary
