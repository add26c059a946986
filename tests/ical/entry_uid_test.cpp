/*
 * Pins the exact UID text of notes and diary days, with zero-padded fields, zero seconds and both
 * ends of the four-digit years.
 */
#include "ical/entry_uid.h"

#include <gtest/gtest.h>

namespace {

TEST(EntryUidTest, NamesANoteByItsDayAndTime) {
  EXPECT_EQ(ical::NoteUid({2026, 12, 17}, 9, 30), "20261217T093000-note@vespria");
  EXPECT_EQ(ical::NoteUid({1000, 1, 1}, 0, 0), "10000101T000000-note@vespria");
}

TEST(EntryUidTest, NamesADiaryDayByItsDay) {
  EXPECT_EQ(ical::DiaryUid({2026, 12, 17}), "20261217-diary@vespria");
  EXPECT_EQ(ical::DiaryUid({9999, 12, 31}), "99991231-diary@vespria");
}

}  // namespace
