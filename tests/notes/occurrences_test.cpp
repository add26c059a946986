// Occurrences of repeating and all-day notes: each dialog rule over month
// ends, leap days and year ends; exceptions; all-day notes over several
// days; and the walk kept between listings against a plain walk from the
// rule's start.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "notes/events_file.h"
#include "notes/events_text.h"
#include "notes/occurrences.h"
#include "tests/support/date_printing.h"

using namespace notes;
using calendar::Date;

namespace {

// Local time is UTC in these tests, unless a test says otherwise.
class OccurrencesTest : public ::testing::Test {
 protected:
  // Times written without a zone are read in the process's local zone, so the hours the tests
  // expect hold with TZ set to UTC. The old value must be read before setenv replaces it.
  void SetUp() override {
    const char* tz = getenv("TZ");
    // The value is copied into a string because the pointer from getenv may not survive the setenv
    // below. An unset TZ is kept as nullopt, which is different from a TZ set to an empty string.
    oldTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    setenv("TZ", "UTC", 1);
    // The C library takes up a changed TZ when tzset runs, so each change to the variable here is
    // followed by one.
    tzset();
  }
  // TZ belongs to the whole process, so it is put back for whatever test runs next. A variable
  // that was unset is removed again rather than set to an empty string.
  void TearDown() override {
    if (oldTz_) setenv("TZ", oldTz_->c_str(), 1); else unsetenv("TZ");
    tzset();
  }
  std::optional<std::string> oldTz_;
};

// A store holding the events (each "BEGIN:VEVENT ... END:VEVENT" lines,
// separated by \n) in one calendar.
EventsStore StoreOf(const std::string& events) {
  // The closing line is appended straight after the events, so they must end in a newline, as the
  // text from Event() does.
  std::string text = "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Test//EN\n" + events + "END:VCALENDAR\n";
  ParsedEvents parsed = ParseEventsText(text);
  // An EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a function
  // that returns a store.
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  EventsStore store;
  store.calendar = std::move(parsed.calendar);
  // The store is told of the change after the parsed calendar has been moved in, so whatever it
  // does in answer finds the new events.
  store.MarkChanged();
  return store;
}

// The summary repeats the uid, so a test can tell from an occurrence's text which event it came
// from. Two calls with the same uid, one of them with a RECURRENCE-ID, make a series and its
// changed day. The lines must end in a newline, or END:VEVENT would run on from the last one.
std::string Event(const std::string& uid, const std::string& lines) {
  return "BEGIN:VEVENT\nUID:" + uid + "\nSUMMARY:" + uid + "\n" + lines + "END:VEVENT\n";
}

// Order and duplicates are kept: a day with two occurrences is in the list twice, so a comparison
// with the expected dates also catches a repeated or misplaced one.
std::vector<Date> DatesIn(const EventsStore& store, Date from, Date to) {
  std::vector<Date> dates;
  for (const Occurrence& o : OccurrencesIn(store, from, to)) dates.push_back(o.date);
  return dates;
}

// Both from and to belong to the days asked for. The lines may leave out the RRULE, as the note of
// the last day does, and then a single date is expected.
struct RuleCase {
  const char* name;
  const char* lines;  // DTSTART and RRULE
  Date from, to;
  std::vector<Date> expected;
};

// Each rule is listed once as a whole range and once a day at a time, and both must give the same
// dates in the same order. This catches a listing that is right over a range but loses or doubles
// a date at its edges.
TEST_F(OccurrencesTest, DialogRulesOverMonthEndsLeapDaysAndYearEnds) {
  // The expected dates are written out by hand, not computed. For example, every two weeks from 31
  // January 2024 gives 14 and 28 February, then 13 March: fourteen days on from the 28th, counting
  // the 29th. The last Tuesday of that February is the 27th, although a 29th follows it.
  const RuleCase cases[] = {
      {"every day over a leap day", "DTSTART:20240227T090000\nRRULE:FREQ=DAILY\n", {2024, 2, 27}, {2024, 3, 2},
       {{2024, 2, 27}, {2024, 2, 28}, {2024, 2, 29}, {2024, 3, 1}, {2024, 3, 2}}},
      {"every day over a common year's February end", "DTSTART:20230227T090000\nRRULE:FREQ=DAILY\n",
       {2023, 2, 27}, {2023, 3, 1}, {{2023, 2, 27}, {2023, 2, 28}, {2023, 3, 1}}},
      {"every day until a day", "DTSTART:20240228T090000\nRRULE:FREQ=DAILY;UNTIL=20240302T235959\n",
       {2024, 2, 20}, {2024, 3, 10}, {{2024, 2, 28}, {2024, 2, 29}, {2024, 3, 1}, {2024, 3, 2}}},
      {"every weekday over a month end", "DTSTART:20240329T090000\nRRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR\n",
       {2024, 3, 29}, {2024, 4, 2}, {{2024, 3, 29}, {2024, 4, 1}, {2024, 4, 2}}},
      {"every week over a year end", "DTSTART;VALUE=DATE:20251229\nRRULE:FREQ=WEEKLY\n", {2025, 12, 28},
       {2026, 1, 13}, {{2025, 12, 29}, {2026, 1, 5}, {2026, 1, 12}}},
      {"every two weeks over a leap February", "DTSTART:20240131T120000\nRRULE:FREQ=WEEKLY;INTERVAL=2\n",
       {2024, 1, 30}, {2024, 3, 14}, {{2024, 1, 31}, {2024, 2, 14}, {2024, 2, 28}, {2024, 3, 13}}},
      // libical passes over the months without a 31st.
      {"every month on the 31st", "DTSTART;VALUE=DATE:20240131\nRRULE:FREQ=MONTHLY\n", {2024, 1, 1},
       {2024, 5, 31}, {{2024, 1, 31}, {2024, 3, 31}, {2024, 5, 31}}},
      {"every month on the 29th over February", "DTSTART;VALUE=DATE:20230129\nRRULE:FREQ=MONTHLY\n",
       {2023, 2, 1}, {2024, 3, 31},
       {{2023, 3, 29}, {2023, 4, 29}, {2023, 5, 29}, {2023, 6, 29}, {2023, 7, 29}, {2023, 8, 29},
        {2023, 9, 29}, {2023, 10, 29}, {2023, 11, 29}, {2023, 12, 29}, {2024, 1, 29}, {2024, 2, 29},
        {2024, 3, 29}}},
      {"every month on the second Tuesday over a year end",
       "DTSTART:20251209T083000\nRRULE:FREQ=MONTHLY;BYDAY=2TU\n", {2025, 12, 1}, {2026, 2, 28},
       {{2025, 12, 9}, {2026, 1, 13}, {2026, 2, 10}}},
      {"every month on the last Tuesday", "DTSTART:20240130T083000\nRRULE:FREQ=MONTHLY;BYDAY=-1TU\n",
       {2024, 2, 1}, {2024, 4, 30}, {{2024, 2, 27}, {2024, 3, 26}, {2024, 4, 30}}},
      {"every year on 29 February", "DTSTART;VALUE=DATE:20240229\nRRULE:FREQ=YEARLY\n", {2024, 1, 1},
       {2032, 12, 31}, {{2024, 2, 29}, {2028, 2, 29}, {2032, 2, 29}}},
      {"every year over a year end", "DTSTART:20201231T230000\nRRULE:FREQ=YEARLY\n", {2025, 12, 30},
       {2026, 1, 2}, {{2025, 12, 31}}},
      // Where this calendar has a 29 February that libical's has not, a
      // repeat follows its rule as libical reads it: nothing falls on it.
      {"every year on 28 February, in 2100", "DTSTART;VALUE=DATE:20960228\nRRULE:FREQ=YEARLY\n",
       {2100, 2, 27}, {2100, 3, 1}, {{2100, 2, 28}}},
      {"every year on 29 February, in 2100", "DTSTART;VALUE=DATE:20960229\nRRULE:FREQ=YEARLY\n",
       {2100, 1, 1}, {2104, 12, 31}, {{2104, 2, 29}}},
      {"every day over this calendar's own 29 February 2100",
       "DTSTART:21000227T090000\nRRULE:FREQ=DAILY\n", {2100, 2, 27}, {2100, 3, 2},
       {{2100, 2, 27}, {2100, 2, 28}, {2100, 3, 1}, {2100, 3, 2}}},
      {"only the 29 February 2100 asked", "DTSTART:21000227T090000\nRRULE:FREQ=DAILY\n", {2100, 2, 29},
       {2100, 2, 29}, {}},
      {"a rule begun fifty years before", "DTSTART:19760105T070000\nRRULE:FREQ=WEEKLY\n", {2026, 1, 1},
       {2026, 1, 14}, {{2026, 1, 5}, {2026, 1, 12}}},
      {"a counted rule", "DTSTART;VALUE=DATE:20240101\nRRULE:FREQ=MONTHLY;COUNT=3\n", {2024, 1, 1},
       {2024, 12, 31}, {{2024, 1, 1}, {2024, 2, 1}, {2024, 3, 1}}},
      // libical walks no rule past 2582; a rule begun later shows on its start.
      {"the last year libical walks", "DTSTART;VALUE=DATE:25801231\nRRULE:FREQ=YEARLY\n", {2580, 12, 1},
       {2584, 12, 31}, {{2580, 12, 31}, {2581, 12, 31}, {2582, 12, 31}}},
      {"begun in the last years", "DTSTART;VALUE=DATE:99981231\nRRULE:FREQ=YEARLY\n", {9998, 12, 1},
       {9999, 12, 31}, {{9998, 12, 31}}},
      {"a note of the last day", "DTSTART;VALUE=DATE:99991231\n", {9999, 12, 1}, {9999, 12, 31},
       {{9999, 12, 31}}},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each case, so nothing kept from listing one rule can reach the next.
    const EventsStore store = StoreOf(Event("n", c.lines));
    EXPECT_EQ(DatesIn(store, c.from, c.to), c.expected);
    // Each day asked alone gives the same.
    std::vector<Date> dayByDay;
    // The days are stepped with this calendar's own AddDays, so the range over February 2100 also
    // asks for its 29th. That day must add nothing to the list. The store has already answered the
    // whole range by now, so the single days are asked after it.
    for (Date d = c.from; d <= c.to; d = calendar::AddDays(d, 1)) {
      for (const Occurrence& o : OccurrencesOn(store, d)) dayByDay.push_back(o.date);
    }
    EXPECT_EQ(dayByDay, c.expected);
  }
}

// The rule starts on 10 March 2026, the second Tuesday of its month. April's Tuesdays begin on the
// 7th, so the next occurrence is on the 14th, and it must carry the start's 9:30.
TEST_F(OccurrencesTest, OccurrenceCarriesTimeTextAndRepeat) {
  const EventsStore store = StoreOf(Event("w@x", "DTSTART:20260310T093000\nRRULE:FREQ=MONTHLY;BYDAY=2TU\n"));
  const std::vector<Occurrence> list = OccurrencesOn(store, {2026, 4, 14});
  // The checks below read list[0], so the test has to stop here when the list has another size.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].uid, "w@x");
  EXPECT_EQ(list[0].text, "w@x");
  EXPECT_FALSE(list[0].allDay);
  EXPECT_EQ(list[0].hour, 9);
  EXPECT_EQ(list[0].minute, 30);
  EXPECT_EQ(list[0].repeat, RepeatChoice::EveryMonthOnWeekday);
  EXPECT_EQ(list[0].repeatDescription, "Repeats every month on the second Tuesday");
  // For an occurrence that no exception has moved, the original day is its own date. The outer
  // parentheses keep the macro from taking the commas in the braces as separate arguments.
  EXPECT_EQ(list[0].original, (Date{2026, 4, 14}));
  EXPECT_FALSE(list[0].exception);
}

// The events are held as a std::string, not a pointer, because the cases build them by
// concatenation and a pointer into such a temporary would not outlive the initializer.
struct ExceptionCase {
  const char* name;
  std::string events;
  Date from, to;
  // date, hour, exception
  std::vector<std::tuple<Date, int, bool>> expected;
};

// An exception is matched by the moment it names. With a series at 9:00, an EXDATE at 10:00 on the
// same day takes nothing away, while one written in another zone does if it is the same moment. A
// date-valued EXDATE has no time and takes the whole day.
TEST_F(OccurrencesTest, ExceptionsAreHonouredAsMoments) {
  // No zone is given, so 9:00 is local time, which the fixture has made UTC.
  const std::string daily = "DTSTART:20240110T090000\nRRULE:FREQ=DAILY\n";
  // Berlin is one hour ahead of UTC in January, so this 10:00 start is listed at hour 9, and
  // 20240112T090000Z names its second occurrence. The text has no VTIMEZONE, so the zone has to be
  // found by its name. 5 January 2024 is a Friday, which puts the next ones on the 12th and 19th.
  const std::string berlin = "DTSTART;TZID=Europe/Berlin:20240105T100000\nRRULE:FREQ=WEEKLY\n";
  const ExceptionCase cases[] = {
      {"an EXDATE takes a day out",
       Event("a", daily + "EXDATE:20240111T090000\n"),
       {2024, 1, 10},
       {2024, 1, 12},
       {{{2024, 1, 10}, 9, false}, {{2024, 1, 12}, 9, false}}},
      {"EXDATEs listed together",
       Event("a", daily + "EXDATE:20240111T090000,20240112T090000\n"),
       {2024, 1, 10},
       {2024, 1, 12},
       {{{2024, 1, 10}, 9, false}}},
      {"an EXDATE of another time takes nothing",
       Event("a", daily + "EXDATE:20240111T100000\n"),
       {2024, 1, 11},
       {2024, 1, 11},
       {{{2024, 1, 11}, 9, false}}},
      {"a date-valued EXDATE takes the day",
       Event("a", daily + "EXDATE;VALUE=DATE:20240111\n"),
       {2024, 1, 11},
       {2024, 1, 11},
       {}},
      {"a changed day moves",
       Event("a", daily) + Event("a", "RECURRENCE-ID:20240111T090000\nDTSTART:20240113T150000\n"),
       {2024, 1, 11},
       {2024, 1, 13},
       {{{2024, 1, 12}, 9, false}, {{2024, 1, 13}, 9, false}, {{2024, 1, 13}, 15, true}}},
      {"a cancelled day is gone",
       Event("a", daily) +
           Event("a", "RECURRENCE-ID:20240111T090000\nDTSTART:20240111T090000\nSTATUS:CANCELLED\n"),
       {2024, 1, 11},
       {2024, 1, 11},
       {}},
      {"an EXDATE in UTC takes the zone's occurrence",
       Event("b", berlin + "EXDATE:20240112T090000Z\n"),
       {2024, 1, 12},
       {2024, 1, 19},
       {{{2024, 1, 19}, 9, false}}},
      {"a RECURRENCE-ID in UTC replaces the zone's occurrence",
       Event("b", berlin) +
           Event("b", "RECURRENCE-ID:20240112T090000Z\nDTSTART:20240113T120000Z\n"),
       {2024, 1, 12},
       {2024, 1, 13},
       {{{2024, 1, 13}, 12, true}}},
      {"a floating EXDATE takes the zone's occurrence at that wall-clock time",
       Event("b", berlin + "EXDATE:20240112T100000\n"),
       {2024, 1, 12},
       {2024, 1, 19},
       {{{2024, 1, 19}, 9, false}}},
      // 04:00 in New York is 09:00 UTC, not 04:00 in the start's Berlin.
      {"an RDATE in a zone of its own",
       Event("c",
             "DTSTART;TZID=Europe/Berlin:20240105T100000\n"
             "RDATE;TZID=America/New_York:20240110T040000\n"),
       {2024, 1, 10},
       {2024, 1, 10},
       {{{2024, 1, 10}, 9, false}}},
  };
  for (const ExceptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const EventsStore store = StoreOf(c.events);
    std::vector<std::tuple<Date, int, bool>> got;
    // The hour and the exception flag are compared with the date, since a moved day can share its
    // date with a regular one: 13 January has the daily 9:00 and the changed 15:00.
    for (const Occurrence& o : OccurrencesIn(store, c.from, c.to)) got.emplace_back(o.date, o.hour, o.exception);
    EXPECT_EQ(got, c.expected);
  }
}

// The changed occurrence is listed on 13 January, the day of its new DTSTART, but its original is
// 11 January, taken from the RECURRENCE-ID. The daily note of the 13th is listed too, hence two
// entries.
TEST_F(OccurrencesTest, ChangedDayKeepsTheDayItReplaced) {
  const EventsStore store =
      StoreOf(Event("a", "DTSTART:20240110T090000\nRRULE:FREQ=DAILY\n") +
              Event("a", "RECURRENCE-ID:20240111T090000\nDTSTART:20240113T150000\n"));
  const std::vector<Occurrence> list = OccurrencesOn(store, {2024, 1, 13});
  ASSERT_EQ(list.size(), 2u);
  // The changed note is second because its 15:00 comes after the daily 9:00.
  EXPECT_EQ(list[1].original, (Date{2024, 1, 11}));
  EXPECT_TRUE(list[1].exception);
}

// The day of the span counts from 1, and the days are the length of the whole note, even when the
// range asked for covers just part of it.
struct SpanCase {
  const char* name;
  const char* lines;
  Date from, to;
  std::vector<std::tuple<Date, int, int>> expected;  // date, day of span, days
};

TEST_F(OccurrencesTest, AllDayNotesShowOnEachOfTheirDays) {
  // DTEND is the day after the last one: from 28 February to 2 March 2024 is three days, the 28th,
  // the 29th and 1 March. Several cases ask for a range that begins after the note does. The trip
  // of 10 to 12 July, asked for on the 12th alone, is found only if the listing looks back two
  // days for its start.
  const SpanCase cases[] = {
      {"one day",
       "DTSTART;VALUE=DATE:20240229\n",
       {2024, 2, 28},
       {2024, 3, 1},
       {{{2024, 2, 29}, 1, 1}}},
      {"one day with its end",
       "DTSTART;VALUE=DATE:20240229\nDTEND;VALUE=DATE:20240301\n",
       {2024, 2, 28},
       {2024, 3, 1},
       {{{2024, 2, 29}, 1, 1}}},
      {"three days over a leap day",
       "DTSTART;VALUE=DATE:20240228\nDTEND;VALUE=DATE:20240302\n",
       {2024, 2, 1},
       {2024, 3, 31},
       {{{2024, 2, 28}, 1, 3}, {{2024, 2, 29}, 2, 3}, {{2024, 3, 1}, 3, 3}}},
      {"by duration",
       "DTSTART;VALUE=DATE:20240228\nDURATION:P2D\n",
       {2024, 2, 1},
       {2024, 3, 31},
       {{{2024, 2, 28}, 1, 2}, {{2024, 2, 29}, 2, 2}}},
      {"asked from its middle",
       "DTSTART;VALUE=DATE:20240228\nDTEND;VALUE=DATE:20240302\n",
       {2024, 2, 29},
       {2024, 2, 29},
       {{{2024, 2, 29}, 2, 3}}},
      {"every year over the year end",
       "DTSTART;VALUE=DATE:20241231\nDTEND;VALUE=DATE:20250102\nRRULE:FREQ=YEARLY\n",
       {2026, 1, 1},
       {2026, 1, 1},
       {{{2026, 1, 1}, 2, 2}}},
      {"every year over the year end, both days",
       "DTSTART;VALUE=DATE:20241231\nDTEND;VALUE=DATE:20250102\nRRULE:FREQ=YEARLY\n",
       {2025, 12, 30},
       {2026, 1, 2},
       {{{2025, 12, 31}, 1, 2}, {{2026, 1, 1}, 2, 2}}},
      {"a yearly trip of three days, asked from its third",
       "DTSTART;VALUE=DATE:20240710\nDTEND;VALUE=DATE:20240713\nRRULE:FREQ=YEARLY\n",
       {2026, 7, 12},
       {2026, 7, 12},
       {{{2026, 7, 12}, 3, 3}}},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.name);
    const EventsStore store = StoreOf(Event("h", c.lines));
    std::vector<std::tuple<Date, int, int>> got;
    for (const Occurrence& o : OccurrencesIn(store, c.from, c.to)) {
      EXPECT_TRUE(o.allDay);
      got.emplace_back(o.date, o.dayOfSpan, o.spanDays);
    }
    EXPECT_EQ(got, c.expected);
  }
}

// The events are given in the opposite order to the one expected, so a listing that kept the order
// of the text would fail.
TEST_F(OccurrencesTest, AllDayNotesComeFirstThenByTime) {
  const EventsStore store = StoreOf(Event("late", "DTSTART:20240110T170000\nRRULE:FREQ=DAILY\n") +
                                    Event("early", "DTSTART:20240110T080000\nRRULE:FREQ=DAILY\n") +
                                    Event("holiday", "DTSTART;VALUE=DATE:20240111\n"));
  std::vector<std::string> texts;
  for (const Occurrence& o : OccurrencesOn(store, {2024, 1, 11})) texts.push_back(o.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"holiday", "early", "late"}));
}

// A rule for every second would give 86,400 occurrences a day, far over the limit of 96 named in
// the message. It must be left out of the listing and reported, without its neighbour being
// reported as well.
TEST_F(OccurrencesTest, RuleRepeatingEverySecondIsRefusedAndShowsNowhere) {
  const EventsStore store = StoreOf(Event("tick", "DTSTART:20240110T090000\nRRULE:FREQ=SECONDLY\n") +
                                    Event("ok", "DTSTART:20240110T090000\nRRULE:FREQ=DAILY\n"));
  std::vector<std::string> texts;
  for (const Occurrence& o : OccurrencesIn(store, {2024, 1, 1}, {2024, 12, 31})) {
    EXPECT_EQ(o.text, "ok");
  }
  const std::vector<std::string> problems = EventsProblems(store);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0],
            "The repeating note \"tick\" is not shown: it repeats more often than 96 times a day.");
}

// The walk from the rule's start, all of it, as a plain use of libical
// would do it: what the kept walks must agree with.
std::vector<Date> PlainWalk(const std::string& lines, Date from, Date to) {
  const EventsStore store = StoreOf(Event("n", lines));
  // The component still belongs to the store's calendar and must not be freed here. The store has
  // to live as long as the event is used.
  icalcomponent* event = icalcomponent_get_first_component(store.calendar.get(), ICAL_VEVENT_COMPONENT);
  const icaltimetype start = icalcomponent_get_dtstart(event);
  const icalrecurrencetype rule =
      icalproperty_get_rrule(icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY));
  ical::RecurIterator it(icalrecur_iterator_new(rule, start));
  std::vector<Date> dates;
  // A null time is how libical marks the end of a rule, as with COUNT or UNTIL. Rules without an
  // end leave the loop through the break on the first date after the range.
  for (icaltimetype t = icalrecur_iterator_next(it.get()); !icaltime_is_null_time(t);
       t = icalrecur_iterator_next(it.get())) {
    // The date is taken as the iterator gives it, with no change of zone. It matches the listing
    // for the start written in UTC because local time is UTC here.
    const Date d{t.year, t.month, t.day};
    if (to < d) break;
    // A date goes in once for each occurrence. The rule for every two hours from 1:00 gives twelve
    // a day, so its date stands twelve times in a row, as it must in the listing.
    if (!(d < from)) dates.push_back(d);
  }
  return dates;
}

TEST_F(OccurrencesTest, KeptWalksAgreeWithAPlainWalkFromTheStart) {
  // Two of the rules end inside the days asked for one by one: 400 daily occurrences from 5
  // January 2000 end on 7 February 2001, and the weekly rule until 1 March 2001 has its last on 28
  // February.
  const char* rules[] = {
      "DTSTART:20000105T090000\nRRULE:FREQ=DAILY\n",
      "DTSTART:20000105T090000\nRRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR\n",
      "DTSTART;VALUE=DATE:20000105\nRRULE:FREQ=WEEKLY\n",
      "DTSTART;VALUE=DATE:20000105\nRRULE:FREQ=WEEKLY;INTERVAL=2\n",
      "DTSTART;VALUE=DATE:20000131\nRRULE:FREQ=MONTHLY\n",
      "DTSTART:20000111T180000\nRRULE:FREQ=MONTHLY;BYDAY=2TU\n",
      "DTSTART:20000125T180000\nRRULE:FREQ=MONTHLY;BYDAY=-1TU\n",
      "DTSTART;VALUE=DATE:20000229\nRRULE:FREQ=YEARLY\n",
      "DTSTART;VALUE=DATE:20000105\nRRULE:FREQ=MONTHLY;INTERVAL=3;BYMONTHDAY=1,15\n",
      "DTSTART;VALUE=DATE:20000105\nRRULE:FREQ=DAILY;COUNT=400\n",
      "DTSTART;VALUE=DATE:20000105\nRRULE:FREQ=WEEKLY;UNTIL=20010301\n",
      "DTSTART:20000105T010000\nRRULE:FREQ=HOURLY;INTERVAL=2\n",
      "DTSTART:20000105T233000Z\nRRULE:FREQ=DAILY;INTERVAL=3\n",
      "DTSTART:20000105T090000\nRRULE:FREQ=YEARLY;BYMONTH=2,8;BYDAY=1SU\n",
  };
  // The fixed seed gives the same jumps on every run, so a failure can be repeated. The generator
  // is shared by the rules, so each gets the next stretch of its numbers.
  std::mt19937 dice(7);
  for (const char* lines : rules) {
    SCOPED_TRACE(lines);
    // One store answers all the asks of a rule, so each listing starts from what the earlier ones
    // left behind.
    const EventsStore store = StoreOf(Event("n", lines));
    // Forward day by day, back day by day, then by months, then jumps both ways.
    std::vector<std::pair<Date, Date>> asks;
    for (Date d{2000, 12, 20}; d < Date{2001, 3, 10}; d = calendar::AddDays(d, 1)) asks.emplace_back(d, d);
    for (Date d{2001, 3, 10}; Date{2001, 1, 20} < d; d = calendar::AddDays(d, -1)) asks.emplace_back(d, d);
    for (calendar::YearMonth m{2001, 1}; m < calendar::YearMonth{2003, 1}; m = m.Next()) {
      asks.emplace_back(Date{m.year, m.month, 1}, Date{m.year, m.month, m.Days()});
    }
    for (int n = 0; n < 40; ++n) {
      // The latest start is 2,999 days on, 18 March 2008, and the longest range adds 39 days.
      // Every ask therefore ends before the plain walk does, at the end of 2010.
      const Date d = calendar::AddDays(Date{2000, 1, 1}, dice() % 3000);
      asks.emplace_back(d, calendar::AddDays(d, dice() % 40));
    }
    // The walk is made once for each rule and then filtered for each ask, both ends included.
    const std::vector<Date> all = PlainWalk(lines, {2000, 1, 1}, {2010, 12, 31});
    for (const auto& [from, to] : asks) {
      std::vector<Date> plain;
      for (const Date& d : all) {
        if (!(d < from) && !(to < d)) plain.push_back(d);
      }
      ASSERT_EQ(DatesIn(store, from, to), plain)
          << calendar::IsoText(from) << ".." << calendar::IsoText(to);
    }
  }
}

// The walks kept between listings are cut back and started again as the
// days asked for move: whatever was asked before, a listing gives what a
// store read afresh gives, changed and excluded days included.
TEST_F(OccurrencesTest, ListingAfterOtherDaysGivesWhatAFreshStoreGives) {
  // Around 18 June 2024 the daily series has all its exceptions: the 18th is moved to 14:00 on the
  // 19th, and the 20th is excluded. The moved day is written out by hand because Event() would
  // give it the uid as its summary.
  const std::string events =
      Event("daily", "DTSTART:20240105T090000\nRRULE:FREQ=DAILY\nEXDATE:20240620T090000\n") +
      Event("weekly", "DTSTART;VALUE=DATE:20240102\nRRULE:FREQ=WEEKLY;INTERVAL=2\n") +
      Event("monthly", "DTSTART:20240131T180000\nRRULE:FREQ=MONTHLY;BYMONTHDAY=-1\n") +
      Event("yearly", "DTSTART;VALUE=DATE:20240229\nRRULE:FREQ=YEARLY\n") +
      Event("often", "DTSTART:20240105T000000\nRRULE:FREQ=HOURLY;INTERVAL=3\n") +
      "BEGIN:VEVENT\nUID:daily\nSUMMARY:moved\nRECURRENCE-ID:20240618T090000\n"
      "DTSTART:20240619T140000\nEND:VEVENT\n";
  const EventsStore kept = StoreOf(events);
  std::vector<std::pair<Date, Date>> asks;
  for (Date d{2024, 6, 1}; d < Date{2024, 9, 15}; d = calendar::AddDays(d, 1)) asks.emplace_back(d, d);
  asks.emplace_back(Date{2054, 6, 18}, Date{2054, 6, 18});  // far ahead, after the near days
  for (Date d{2054, 6, 17}; Date{2054, 4, 1} < d; d = calendar::AddDays(d, -1)) asks.emplace_back(d, d);
  asks.emplace_back(Date{2024, 6, 18}, Date{2024, 6, 20});  // back near, after the far ones
  asks.emplace_back(Date{2024, 6, 1}, Date{2024, 7, 31});
  // On this leap day the daily, monthly, yearly and three-hourly notes all fall together.
  asks.emplace_back(Date{2028, 2, 29}, Date{2028, 2, 29});
  for (const auto& [from, to] : asks) {
    const EventsStore fresh = StoreOf(events);
    // Whole occurrences are compared, not just their dates.
    ASSERT_EQ(OccurrencesIn(kept, from, to), OccurrencesIn(fresh, from, to))
        << calendar::IsoText(from) << ".." << calendar::IsoText(to);
  }
}

}  // namespace
