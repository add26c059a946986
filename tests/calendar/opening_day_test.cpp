// The day the window opens on when one is asked for from outside (--day, a
// reminder's "Open").
#include "calendar/opening_day.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace calendar;

// One text and the day it should open on; an empty date means the text must be refused.
struct OpeningCase {
  const char* name;
  std::string text;
  std::optional<Date> date;  // the cursor's selected day, or none
};

class OpeningDayTable : public testing::TestWithParam<OpeningCase> {};

TEST_P(OpeningDayTable, PutsTheCursorOnTheDay) {
  const std::optional<CalendarCursor> cursor = CursorOfIsoDate(GetParam().text);
  // Both sides must agree on whether there is a day. That makes the early return below end only
  // the refused cases, and makes both dereferences after it valid.
  ASSERT_EQ(cursor.has_value(), GetParam().date.has_value());
  if (!cursor) return;
  EXPECT_EQ(cursor->SelectedDate(), *GetParam().date);
  // The cursor keeps its weekday as a number, hence the cast of the enum.
  EXPECT_EQ(cursor->weekday, static_cast<int>(WeekdayOf(*GetParam().date)));
}

// The years 1000 and 9999 are accepted up to their outer days, while 0999-12-31 is refused
// although it is well formed.
INSTANTIATE_TEST_SUITE_P(
    Dates, OpeningDayTable,
    testing::Values(OpeningCase{"a_day", "2024-05-06", Date{2024, 5, 6}},
                    OpeningCase{"the_first_year", "1000-01-01", Date{1000, 1, 1}},
                    OpeningCase{"the_last_day", "9999-12-31", Date{9999, 12, 31}},
                    OpeningCase{"before_the_years", "0999-12-31", std::nullopt},
                    OpeningCase{"no_such_day", "2023-02-30", std::nullopt},
                    OpeningCase{"no_date", "tomorrow", std::nullopt},
                    OpeningCase{"nothing", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
