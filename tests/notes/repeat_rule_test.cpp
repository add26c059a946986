// The dialog's repeat choices as libical rules, read back, described and
// refused when they repeat too often.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ical/owners.h"
#include "notes/repeat_rule.h"

using namespace notes;

namespace {

// Text without a time part gives a date-only value, text with one gives a date-time; the start's
// kind decides the form of UNTIL in the rules made from it.
icaltimetype Time(const char* text) { return icaltime_from_string(text); }

// The rule is taken by value because libical wants a pointer it may write through. The _r call
// hands over a string that the caller must free, so Buffer holds it while the characters are
// copied out.
std::string RuleText(icalrecurrencetype rule) {
  const ical::Buffer text(icalrecurrencetype_as_string_r(&rule));
  return text ? text.get() : "";
}

// One choice of the dialog with its start and optional last day, and the rule and wording expected
// from them. An empty rule means that RuleOfChoice must return nothing.
struct MadeCase {
  RepeatChoice choice;
  const char* start;
  std::optional<calendar::Date> until;
  const char* rule;         // as libical writes it; "" for none
  const char* description;  // of the rule with its start
};

TEST(RepeatRuleTest, ChoicesMakeTheirRulesAndReadBackAsThemselves) {
  // The weekday cases depend on the start's place in its month: 28 March 2026 is the fourth
  // Saturday after the 7th, 14th and 21st, hence 4SA. The last day is included in the repeat. An
  // all-day start gets the plain date 20260630, while a start at 09:00 gets 20260331T235959, so
  // that the event at nine on 31 March still falls within the limit.
  const MadeCase cases[] = {
      {RepeatChoice::Never, "20260310", {}, "", "Does not repeat"},
      {RepeatChoice::EveryDay, "20260310T090000", {}, "FREQ=DAILY", "Repeats every day"},
      {RepeatChoice::EveryWeekday, "20260310T090000", {}, "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR",
       "Repeats every weekday, Monday to Friday"},
      {RepeatChoice::EveryWeek, "20260310", {}, "FREQ=WEEKLY", "Repeats every week"},
      {RepeatChoice::EveryTwoWeeks, "20260310", {}, "FREQ=WEEKLY;INTERVAL=2", "Repeats every two weeks"},
      {RepeatChoice::EveryMonthOnDate, "20260331", {}, "FREQ=MONTHLY", "Repeats every month on the 31st"},
      {RepeatChoice::EveryMonthOnDate, "20260312", {}, "FREQ=MONTHLY", "Repeats every month on the 12th"},
      {RepeatChoice::EveryMonthOnWeekday, "20260310T090000", {}, "FREQ=MONTHLY;BYDAY=2TU",
       "Repeats every month on the second Tuesday"},
      {RepeatChoice::EveryMonthOnWeekday, "20260301", {}, "FREQ=MONTHLY;BYDAY=1SU",
       "Repeats every month on the first Sunday"},
      {RepeatChoice::EveryMonthOnWeekday, "20260328", {}, "FREQ=MONTHLY;BYDAY=4SA",
       "Repeats every month on the fourth Saturday"},
      // A fifth Tuesday, which most months lack, is the last one.
      {RepeatChoice::EveryMonthOnWeekday, "20260331", {}, "FREQ=MONTHLY;BYDAY=-1TU",
       "Repeats every month on the last Tuesday"},
      {RepeatChoice::EveryYear, "20240229", {}, "FREQ=YEARLY", "Repeats every year"},
      {RepeatChoice::EveryWeek, "20260310", calendar::Date{2026, 6, 30},
       "FREQ=WEEKLY;UNTIL=20260630", "Repeats every week, until June 30, 2026"},
      {RepeatChoice::EveryDay, "20260310T090000", calendar::Date{2026, 3, 31},
       "FREQ=DAILY;UNTIL=20260331T235959", "Repeats every day, until March 31, 2026"},
      {RepeatChoice::EveryDay, "20260310T090000", calendar::Date{2026, 3, 9}, "", ""},  // ends before it starts
      {RepeatChoice::Custom, "20260310", {}, "", ""},
  };
  for (const MadeCase& c : cases) {
    SCOPED_TRACE(std::string(RepeatChoiceText(c.choice)) + " from " + c.start);
    const icaltimetype start = Time(c.start);
    const std::optional<icalrecurrencetype> rule = RuleOfChoice(c.choice, start, c.until);
    // Three kinds of case have no rule: Never, Custom, and a last day before the start. Only Never
    // goes on to be described and read back, with a null rule standing for no repeat. The continue
    // keeps the empty optional from being dereferenced below.
    if (*c.rule == '\0') {
      EXPECT_FALSE(rule.has_value());
      if (c.choice == RepeatChoice::Never) {
        EXPECT_EQ(RepeatDescription(nullptr, start), c.description);
        EXPECT_EQ(ChoiceOfRule(nullptr, start), RepeatChoice::Never);
      }
      continue;
    }
    // Fatal, because the lines below dereference the rule.
    ASSERT_TRUE(rule.has_value());
    EXPECT_EQ(RuleText(*rule), c.rule);
    EXPECT_EQ(ChoiceOfRule(&*rule, start), c.choice);
    EXPECT_EQ(RepeatDescription(&*rule, start), c.description);
    // What the file holds reads back as the same choice.
    const icalrecurrencetype read = icalrecurrencetype_from_string(c.rule);
    EXPECT_EQ(ChoiceOfRule(&read, start), c.choice);
  }
}

// A rule as another program may write it, with the choice it must be read as for the given start.
struct ReadCase {
  const char* rule;
  const char* start;
  RepeatChoice choice;
};

TEST(RepeatRuleTest, RulesFromOtherProgramsAreTheDialogsChoiceOnlyWhenExactlyOne) {
  // A part that only repeats what the start already says does not make a rule custom: 10 March
  // 2026 is a Tuesday, so BYDAY=TU is plain EveryWeek, while BYDAY=WE is Custom. The order of the
  // weekdays does not matter, and UNTIL leaves the choice as it is, but COUNT makes it Custom.
  // From 31 March, -1TU is the dialog's own form; 5TU is not, since it skips the months without a
  // fifth Tuesday.
  const ReadCase cases[] = {
      {"FREQ=WEEKLY;BYDAY=TU", "20260310", RepeatChoice::EveryWeek},  // a Tuesday
      {"FREQ=WEEKLY;BYDAY=WE", "20260310", RepeatChoice::Custom},
      {"FREQ=WEEKLY;BYDAY=TU,TH", "20260310", RepeatChoice::Custom},
      {"FREQ=WEEKLY;INTERVAL=2;BYDAY=TU", "20260310", RepeatChoice::EveryTwoWeeks},
      {"FREQ=WEEKLY;INTERVAL=3", "20260310", RepeatChoice::Custom},
      {"FREQ=WEEKLY;BYDAY=FR,TH,WE,TU,MO", "20260310", RepeatChoice::EveryWeekday},
      {"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR,SA", "20260310", RepeatChoice::Custom},
      {"FREQ=DAILY;INTERVAL=2", "20260310", RepeatChoice::Custom},
      {"FREQ=DAILY;COUNT=10", "20260310", RepeatChoice::Custom},
      {"FREQ=DAILY;UNTIL=20261231", "20260310", RepeatChoice::EveryDay},
      {"FREQ=DAILY;BYHOUR=9,17", "20260310T090000", RepeatChoice::Custom},
      {"FREQ=MONTHLY;BYMONTHDAY=10", "20260310", RepeatChoice::EveryMonthOnDate},
      {"FREQ=MONTHLY;BYMONTHDAY=11", "20260310", RepeatChoice::Custom},
      {"FREQ=MONTHLY;BYMONTHDAY=-1", "20260331", RepeatChoice::Custom},
      {"FREQ=MONTHLY;BYDAY=2TU", "20260310", RepeatChoice::EveryMonthOnWeekday},
      {"FREQ=MONTHLY;BYDAY=3TU", "20260310", RepeatChoice::Custom},
      {"FREQ=MONTHLY;BYDAY=-1TU", "20260331", RepeatChoice::EveryMonthOnWeekday},
      {"FREQ=MONTHLY;BYDAY=5TU", "20260331", RepeatChoice::Custom},
      {"FREQ=MONTHLY;BYDAY=-1TU", "20260324", RepeatChoice::Custom},  // a fourth, not a fifth
      {"FREQ=MONTHLY;BYDAY=TU", "20260310", RepeatChoice::Custom},
      {"FREQ=MONTHLY;INTERVAL=3", "20260310", RepeatChoice::Custom},
      {"FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=10", "20260310", RepeatChoice::EveryYear},
      {"FREQ=YEARLY;BYMONTH=4", "20260310", RepeatChoice::Custom},
      {"FREQ=YEARLY;BYDAY=1SU;BYMONTH=3", "20260301", RepeatChoice::Custom},
      {"FREQ=YEARLY;BYSETPOS=1", "20260310", RepeatChoice::Custom},
      {"FREQ=HOURLY", "20260310T090000", RepeatChoice::Custom},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(std::string(c.rule) + " from " + c.start);
    const icalrecurrencetype rule = icalrecurrencetype_from_string(c.rule);
    // libical returns this frequency for text it cannot parse. Stopping here keeps a mistyped case
    // from being judged as if it were a real rule.
    ASSERT_NE(rule.freq, ICAL_NO_RECURRENCE);
    EXPECT_EQ(ChoiceOfRule(&rule, Time(c.start)), c.choice);
    // Rules that match a choice have their descriptions checked in the test above; the custom ones
    // share a single sentence whatever they contain.
    if (c.choice == RepeatChoice::Custom) {
      EXPECT_EQ(RepeatDescription(&rule, Time(c.start)), "Repeats (custom rule from import)");
    }
  }
}

// perDay is the upper bound expected for one day on which the rule falls, not an average over its
// whole period.
struct OftenCase {
  const char* rule;
  long perDay;
  bool refused;
};

TEST(RepeatRuleTest, RulesRepeatingTooOftenAreRefused) {
  // INTERVAL divides the day and rounds up: 1440 minutes by 14 gives 103, at minutes 0, 14 and so
  // on to 1428. BY lists multiply or narrow the count, so ten hours with ten minutes each make
  // 100, and a minutely rule kept to hour 9 makes 60. The yearly rule counts 2 for its one day.
  // The cases place the limit between 96, which is accepted, and 100, which is refused.
  const OftenCase cases[] = {
      {"FREQ=SECONDLY", 86400, true},
      {"FREQ=SECONDLY;INTERVAL=3600", 24, false},
      {"FREQ=SECONDLY;BYHOUR=9;BYMINUTE=0;BYSECOND=0", 1, false},
      {"FREQ=MINUTELY", 1440, true},
      {"FREQ=MINUTELY;INTERVAL=15", 96, false},
      {"FREQ=MINUTELY;INTERVAL=14", 103, true},
      {"FREQ=MINUTELY;BYHOUR=9", 60, false},
      {"FREQ=HOURLY", 24, false},
      {"FREQ=HOURLY;BYMINUTE=0,15,30,45", 96, false},
      {"FREQ=HOURLY;BYMINUTE=0,10,20,30,40,50", 144, true},
      {"FREQ=DAILY", 1, false},
      {"FREQ=DAILY;BYHOUR=1,2,3,4,5,6,7,8,9,10;BYMINUTE=0,5,10,15,20,25,30,35,40,45", 100, true},
      {"FREQ=YEARLY;BYMINUTE=0,30", 2, false},
  };
  for (const OftenCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const icalrecurrencetype rule = icalrecurrencetype_from_string(c.rule);
    EXPECT_EQ(RepeatsPerDayAtMost(rule), c.perDay);
    // RuleRefusal returns the reason as text, and an empty text means the rule is accepted.
    EXPECT_EQ(!RuleRefusal(rule).empty(), c.refused) << RuleRefusal(rule);
  }
}

TEST(RepeatRuleTest, ChoicesHaveTheDialogsWords) {
  // STREQ compares the characters; a plain EXPECT_EQ on C strings would compare their addresses.
  EXPECT_STREQ(RepeatChoiceText(RepeatChoice::Never), "Never");
  EXPECT_STREQ(RepeatChoiceText(RepeatChoice::EveryWeekday), "Every weekday (Monday to Friday)");
  EXPECT_STREQ(RepeatChoiceText(RepeatChoice::EveryMonthOnWeekday), "Every month on this weekday");
  EXPECT_STREQ(RepeatChoiceText(RepeatChoice::Custom), "Custom (from import)");
}

}  // namespace
