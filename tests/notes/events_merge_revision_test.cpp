/*
 * Merges two changed versions of one weekly event against their common base, with no question to
 * ask, and checks which version is left. Each version is built as calendar text and parsed,
 * differing in sequence, stamp and summary alone; the summary then tells whose version won.
 */
#include <gtest/gtest.h>

#include <string>

#include "notes/events_merge.h"
#include "notes/events_text.h"

namespace {

// The UID and start are the same in each version, so the merge sees one event changed twice, not
// separate events.
ical::Component Version(const char* sequence, const char* stamp, const char* summary) {
  notes::ParsedEvents parsed = notes::ParseEventsText(
      std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:standup\r\nSEQUENCE:") +
      sequence + "\r\nDTSTAMP:" + stamp +
      "\r\nDTSTART:20261203T140000\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:" + summary +
      "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  // A member of a local is not moved on return by itself, hence the explicit move.
  return std::move(parsed.calendar);
}

struct UnaskedCase {
  const char* name;
  const char* mineSequence;
  const char* mineStamp;
  const char* theirSequence;
  const char* theirStamp;
  const char* kept;
};

class UnaskedMergeTest : public ::testing::TestWithParam<UnaskedCase> {};

// Changed on both sides with no one to ask (an import, the sync): the
// current revision of the two stays, ours when neither is newer.
TEST_P(UnaskedMergeTest, TheCurrentRevisionStays) {
  const UnaskedCase& c = GetParam();
  const ical::Component base = Version("0", "20260101T000000Z", "Standup");
  const ical::Component mine = Version(c.mineSequence, c.mineStamp, "Mine");
  const ical::Component theirs = Version(c.theirSequence, c.theirStamp, "Theirs");
  notes::EventsMergeCount count;
  const ical::Component merged =
      notes::MergeEvents(mine.get(), base.get(), theirs.get(), nullptr, count);
  icalcomponent* event = icalcomponent_get_first_component(merged.get(), ICAL_VEVENT_COMPONENT);
  ASSERT_NE(event, nullptr);
  EXPECT_STREQ(icalcomponent_get_summary(event), c.kept);
  // A second event would mean that both versions were kept side by side.
  EXPECT_EQ(icalcomponent_get_next_component(merged.get(), ICAL_VEVENT_COMPONENT), nullptr);
  EXPECT_EQ(count.conflicts, 1);
}

// Sequence counts before stamp: 3 against 2 keeps ours although their stamp is two months later.
// The stamp decides only between equal sequences.
INSTANTIATE_TEST_SUITE_P(
    Table, UnaskedMergeTest,
    ::testing::Values(
        UnaskedCase{"theirs_higher_sequence", "1", "20260301T000000Z", "2", "20260201T000000Z", "Theirs"},
        UnaskedCase{"mine_higher_sequence", "3", "20260101T000000Z", "2", "20260301T000000Z", "Mine"},
        UnaskedCase{"theirs_changed_later", "1", "20260201T000000Z", "1", "20260301T000000Z", "Theirs"},
        UnaskedCase{"tied_keeps_mine", "1", "20260201T000000Z", "1", "20260201T000000Z", "Mine"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
