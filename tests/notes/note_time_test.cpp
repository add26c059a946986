/*
 * Checks the reading and writing of note times. SlotOfTime reads the time at the head of a note's
 * text into an hour, a minute and a five-minute slot, while ReadTimeField reads a typed time and
 * accepts more spellings. The two differ on purpose-built cases: a bare 12 is midnight to the
 * first and noon to the second, and a small p means PM to the second alone. TimeText writes the
 * form both must read back, and a sweep over the whole day ties the three together.
 */
#include "notes/note_time.h"

#include <gtest/gtest.h>

#include <string>

using namespace notes;

namespace {

// The slot is the minute divided by 5, rounded down, so 59 gives 11. When valid is false the
// numbers are placeholders and are not compared.
struct SlotCase {
  const char* text;
  int hour;
  int minute;
  int slot;
  bool valid;
};

class SlotOfTimeTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotOfTimeTest, FindsHourAndSlot) {
  const SlotCase& c = GetParam();
  const SlotTime t = SlotOfTime(c.text);
  EXPECT_EQ(t.valid, c.valid) << c.text;
  if (c.valid) {
    EXPECT_EQ(t.hour, c.hour) << c.text;
    EXPECT_EQ(t.minute, c.minute) << c.text;
    EXPECT_EQ(t.slot, c.slot) << c.text;
  }
}

// Text without leading digits counts as 0:00 and stays valid; an hour or minute out of range makes
// it invalid. PM adds 12 to hours below 12, so 1:00 PM is 13, while 13:00 PM is refused. A single
// minute digit is taken as it stands: 9:3 is three minutes past, not half past.
INSTANTIATE_TEST_SUITE_P(
    Table, SlotOfTimeTest,
    ::testing::Values(SlotCase{"9:30 AM Dentist", 9, 30, 6, true},
                      SlotCase{"10:07 AM", 10, 7, 1, true},  // in the slot of 10:05
                      SlotCase{"11:59 PM Late", 23, 59, 11, true},
                      SlotCase{"0:30 AM", 0, 30, 6, true}, SlotCase{"12:30 AM", 0, 30, 6, true},
                      SlotCase{"12:30 PM", 12, 30, 6, true}, SlotCase{"1:00 PM", 13, 0, 0, true},
                      SlotCase{"11:45 PM", 23, 45, 9, true}, SlotCase{"0:00 AM", 0, 0, 0, true},
                      SlotCase{"9:30 pm", 9, 30, 6, true},  // only a capital P counts
                      SlotCase{"9:30 AM ", 9, 30, 6, true}, SlotCase{"9", 9, 0, 0, true},
                      SlotCase{"", 0, 0, 0, true}, SlotCase{"ab:cd", 0, 0, 0, true},
                      SlotCase{"25:00 AM", 0, 0, 0, false}, SlotCase{"9:60 AM", 0, 0, 0, false},
                      SlotCase{"13:00 PM", 0, 0, 0, false}, SlotCase{"99:99", 0, 0, 0, false},
                      SlotCase{"9:3", 9, 3, 0, true},
                      // A bare 12 is the hour after midnight, as "12 AM" is.
                      SlotCase{"12:30", 0, 30, 6, true}, SlotCase{"12:00", 0, 0, 0, true},
                      SlotCase{"12:55 AM", 0, 55, 11, true}, SlotCase{"12", 0, 0, 0, true},
                      SlotCase{"12:00 PM Lunch", 12, 0, 0, true}));

struct FieldCase {
  const char* field;
  const char* normalised;  // nullptr when refused
};

class ReadTimeFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ReadTimeFieldTest, AcceptsOrRefuses) {
  const FieldCase& c = GetParam();
  // Starts outside the day, so that a time left unset is not mistaken for midnight, which is a
  // result several cases expect.
  TimeOfDay t{-1, -1};
  const bool ok = ReadTimeField(c.field, t);
  if (c.normalised == nullptr) {
    EXPECT_FALSE(ok) << '"' << c.field << '"';
  } else {
    ASSERT_TRUE(ok) << '"' << c.field << '"';
    // Compares through TimeText, so a case states the normal form instead of numbers: 21:30 is
    // read as hour 21 and comes back as 9:30 PM.
    EXPECT_EQ(TimeText(t.hour, t.minute), c.normalised) << '"' << c.field << '"';
  }
}

// A field without a letter is read by the 24-hour clock, so 13:45 needs no PM. Without a separator
// the digits are all one hour, so 930 is refused. A leading blank leaves the hour at 0 and the 9
// of " 9:30" becomes the minutes, giving 0:09 AM.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadTimeFieldTest,
    ::testing::Values(FieldCase{"9:30 am", "9:30 AM"}, FieldCase{"9:30AM", "9:30 AM"},
                      FieldCase{"9.30 AM", "9:30 AM"}, FieldCase{"9:30", "9:30 AM"},
                      FieldCase{"9:30 pm", "9:30 PM"}, FieldCase{"9:30p", "9:30 PM"},
                      FieldCase{"21:30", "9:30 PM"}, FieldCase{"9.30 pm", "9:30 PM"},
                      FieldCase{"12:30 AM", "0:30 AM"}, FieldCase{"0:30", "0:30 AM"},
                      FieldCase{"12:30 PM", "12:30 PM"}, FieldCase{"12:30", "12:30 PM"},
                      FieldCase{"0:30 PM", "12:30 PM"}, FieldCase{"9", "9:00 AM"},
                      FieldCase{"9:5", "9:05 AM"}, FieldCase{"9:07", "9:07 AM"},
                      FieldCase{"13:45", "1:45 PM"}, FieldCase{"24:00", "12:00 PM"},
                      FieldCase{"25:00", nullptr}, FieldCase{"13:00 PM", nullptr},
                      FieldCase{"9:60", nullptr}, FieldCase{"930", nullptr},
                      FieldCase{"12 AM", "0:00 AM"}, FieldCase{"12 PM", "12:00 PM"},
                      FieldCase{"", "0:00 AM"}, FieldCase{" 9:30", "0:09 AM"},
                      FieldCase{"noon", "0:00 AM"}, FieldCase{"-5:30", "0:05 AM"},
                      FieldCase{"1a:30", "1:30 AM"}, FieldCase{"9:30 AM ", "9:30 AM"},
                      FieldCase{"11:45 PM", "11:45 PM"}, FieldCase{"0:05", "0:05 AM"},
                      // Only the first 9 characters count: the P lies beyond them.
                      FieldCase{"9:30     P", "9:30 AM"},
                      // ... and the ninth still does.
                      FieldCase{"9:30    p", "9:30 PM"},
                      // Long digit runs are refused, not overflowed.
                      FieldCase{"999999999", nullptr}, FieldCase{"9:99999", nullptr},
                      // 12 with an AM (any spelling) is the hour after midnight;
                      // a bare 12 is noon.
                      FieldCase{"12:05 am", "0:05 AM"}, FieldCase{"12:59AM", "0:59 AM"},
                      FieldCase{"12.15 a.m.", "0:15 AM"}, FieldCase{"12m", "0:00 AM"},
                      FieldCase{"12", "12:00 PM"}, FieldCase{"12:45 pm", "12:45 PM"}));

// The hour after midnight is written as 0, not 12, while noon keeps its 12; from 13 on, 12 is
// taken off. Minutes have two digits, the hour no leading zero.
TEST(TimeTextTest, WritesTheTwelveHourForm) {
  EXPECT_EQ(TimeText(0, 5), "0:05 AM");
  EXPECT_EQ(TimeText(9, 30), "9:30 AM");
  EXPECT_EQ(TimeText(11, 59), "11:59 AM");
  EXPECT_EQ(TimeText(12, 0), "12:00 PM");
  EXPECT_EQ(TimeText(13, 10), "1:10 PM");
  EXPECT_EQ(TimeText(23, 45), "11:45 PM");
}

// Covers all 1440 minutes of a day. For 13:07 the text is "1:07 PM", SlotOfTime gives hour 13 and
// slot 1, and ReadTimeField gives back 13 and 7. A change to the written form must keep both
// readers in step.
TEST(TimeTextTest, EveryTimeReadsBackToItsSlot) {
  for (int h = 0; h < 24; ++h) {
    for (int m = 0; m < 60; ++m) {
      const std::string text = TimeText(h, m);
      const SlotTime slot = SlotOfTime(text);
      ASSERT_TRUE(slot.valid) << text;
      EXPECT_EQ(slot.hour, h) << text;
      EXPECT_EQ(slot.slot, m / 5) << text;
      TimeOfDay t{};
      ASSERT_TRUE(ReadTimeField(text, t)) << text;
      EXPECT_EQ(t.hour, h) << text;
      EXPECT_EQ(t.minute, m) << text;
    }
  }
}

// EXPECT_STREQ compares characters, not pointers, so the line break and the run of blanks before
// "or" are part of what is checked.
TEST(TimeSyntaxMessageTest, HasTheLineBreakAndBlanks) {
  EXPECT_STREQ(kTimeSyntaxMessage, "Enter time as HH:MM AM\n                 or HH:MM PM");
  EXPECT_STREQ(kTimeSyntaxCaption, "Syntax Error Retry");
}

}  // namespace
