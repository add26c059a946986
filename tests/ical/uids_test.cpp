/*
 * Fixes the UID format: a note's comes from its day and time alone, a diary day's from its date,
 * each field zero-padded.
 */
#include "ical/uids.h"

#include <gtest/gtest.h>

namespace {

TEST(UidsTest, NamesANoteByItsDayAndTime) {
  EXPECT_EQ(ical::NoteUid({2026, 12, 17}, 9, 30), "20261217T093000-note@vespria");
  EXPECT_EQ(ical::NoteUid({1000, 1, 1}, 0, 0), "10000101T000000-note@vespria");
}

TEST(UidsTest, NamesADiaryDayByItsDay) {
  EXPECT_EQ(ical::DiaryUid({2026, 12, 17}), "20261217-diary@vespria");
  EXPECT_EQ(ical::DiaryUid({9999, 12, 31}), "99991231-diary@vespria");
}

}  // namespace
