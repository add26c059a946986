/*
 * Checks how copies of one event are ranked by age and which of them is kept. CompareRevisions is
 * tested alone on a table of values, while RevisionOf and IsLeftOutRevision work on events that
 * Parsed reads from iCalendar text.
 */
#include "notes/revisions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notes/events_text.h"

namespace {

using notes::CompareRevisions;
using notes::Revision;
using notes::RevisionOrder;

// Each revision is written as sequence, then change time, and expected tells how a stands to b.
// {2, 100} is newer than {1, 900}, because the time counts only between equal sequences.
struct RevisionCase {
  const char* name;
  Revision a;
  Revision b;
  RevisionOrder expected;
};

class CompareRevisionsTest : public ::testing::TestWithParam<RevisionCase> {};

TEST_P(CompareRevisionsTest, TheHigherSequenceThenTheLaterChangeIsNewer) {
  EXPECT_EQ(CompareRevisions(GetParam().a, GetParam().b), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompareRevisionsTest,
    ::testing::Values(
        RevisionCase{"higher_sequence", {2, 100}, {1, 900}, RevisionOrder::Newer},
        RevisionCase{"lower_sequence", {0, 900}, {1, 100}, RevisionOrder::Older},
        RevisionCase{"same_sequence_later_change", {1, 200}, {1, 100}, RevisionOrder::Newer},
        RevisionCase{"same_sequence_earlier_change", {1, 100}, {1, 200}, RevisionOrder::Older},
        RevisionCase{"no_change_time_is_earliest", {0, 0}, {0, 1}, RevisionOrder::Older},
        RevisionCase{"all_alike", {3, 500}, {3, 500}, RevisionOrder::Tied}),
    [](const auto& info) { return std::string(info.param.name); });

// The caller owns the returned calendar and must keep it alive while using events taken from it,
// as those are pointers into it. A parse error is only recorded here, since a fatal assertion
// cannot be used in a function that returns a value.
ical::Component Parsed(const std::string& components) {
  notes::ParsedEvents parsed = notes::ParseEventsText(
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + components + "END:VCALENDAR\r\n");
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  return std::move(parsed.calendar);
}

TEST(RevisionOfTest, ReadsSequenceAndTheLaterOfDtstampAndLastModified) {
  const ical::Component calendar = Parsed(
      "BEGIN:VEVENT\r\nUID:a\r\nSEQUENCE:4\r\nDTSTAMP:19700101T000100Z\r\n"
      "LAST-MODIFIED:19700101T001000Z\r\nDTSTART:20260101T100000\r\nEND:VEVENT\r\n");
  const Revision revision =
      notes::RevisionOf(icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT));
  EXPECT_EQ(revision.sequence, 4);
  // Ten minutes past midnight on 1 January 1970 is 600 seconds, later than the 60 of DTSTAMP.
  EXPECT_EQ(revision.changedAt, 600);
}

// Every copy has the same DTSTAMP, so only the sequence or the position in the list can decide
// between two of them.
std::string Copy(const char* uid, const char* sequence, const char* more = "") {
  return std::string("BEGIN:VEVENT\r\nUID:") + uid + "\r\nSEQUENCE:" + sequence +
         "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20260101T100000\r\n" + more + "END:VEVENT\r\n";
}

TEST(IsLeftOutRevisionTest, OnlyTheCurrentCopyOfEachUidAndOccurrenceStays) {
  const ical::Component calendar =
      Parsed(Copy("a", "0") + Copy("a", "2") + Copy("a", "1") + Copy("b", "0") + Copy("b", "0") +
             Copy("a", "0", "RECURRENCE-ID:20260108T100000\r\n"));
  std::vector<icalcomponent*> components;
  for (icalcomponent* c = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
       c; c = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
    // The list is filled first because each event is judged against all the others, by its index.
    components.push_back(c);
  }
  std::string kept;
  for (std::size_t i = 0; i < components.size(); ++i) {
    kept += notes::IsLeftOutRevision(components, i) ? '-' : '+';
  }
  // a: the one of SEQUENCE 2; b: the first of two alike; a changed day is its own item.
  EXPECT_EQ(kept, "-+-+-+");
}

}  // namespace
