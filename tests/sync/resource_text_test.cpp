/*
 * Exercises three text functions on strings alone, with no server and no state shared between
 * tests. Reading must give one UID and the kind of item, or an error. Comparing must ignore how a
 * text was stored and still see a change of content. Naming must give each UID a usable file name.
 */
#include "sync/resource_text.h"

#include <gtest/gtest.h>

#include "sync/sync_engine.h"
#include "tests/sync/sync_test_support.h"

namespace calsync_test {
namespace {

using calsync::ComparableText;
using calsync::ReadResourceText;

TEST(ResourceTextTest, ReadsTheOneUidOfAnEventARepeatAndAJournal) {
  calsync::ResourceText read = ReadResourceText(EventText("a@x", "Dentist"));
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.uid, "a@x");
  EXPECT_TRUE(read.hasEvent);
  EXPECT_FALSE(read.hasJournal);
  // The same variable takes each new result, so the journal's hasEvent check below would also
  // catch a flag left over from the event.
  read = ReadResourceText(RepeatText("r@x", "Choir"));
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.uid, "r@x");
  read = ReadResourceText(JournalText("d@x", "Snow"));
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_TRUE(read.hasJournal);
  EXPECT_FALSE(read.hasEvent);
}

TEST(ResourceTextTest, RefusesWhatCannotBeOneItem) {
  const std::string twoUids =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTART:20261217T090000\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:b\r\nDTSTART:20261217T090000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  const std::string noUid =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTSTART:20261217T090000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  const std::string cut = EventText("a", "Cut").substr(0, 90);
  // Both calendars carry the UID a, so the refusal here cannot come from two UIDs that disagree.
  const std::string twoCalendars = EventText("a", "One") + EventText("a", "Two");
  for (const std::string& text : {twoUids, noUid, cut, twoCalendars, std::string("not a calendar"),
                                  std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n")}) {
    const calsync::ResourceText read = ReadResourceText(text);
    EXPECT_FALSE(read.ok()) << text;
    // A refused text gives out no UID, not even the first of two, so a half-read item cannot be
    // filed under it.
    EXPECT_TRUE(read.uid.empty());
  }
}

// What servers change when they store a text: line ends, folding, the order
// of properties, the stamps. None of it makes a difference.
TEST(ResourceTextTest, ComparesWithoutWhatServersRewrite) {
  const std::string ours = EventText("a@x", "Dentist at the clinic on Main Street");
  // The fold splits "clinic" into "cli" and "nic": the line end and the one blank after it must go
  // for the SUMMARY to match again.
  const std::string stored =
      "BEGIN:VCALENDAR\nPRODID:-//Server//EN\nVERSION:2.0\nBEGIN:VEVENT\nSUMMARY:Dentist at the cli\n"
      " nic on Main Street\nDTSTART:20261217T093000\nDURATION:PT30M\nUID:a@x\n"
      "DTSTAMP:20270101T101010Z\nLAST-MODIFIED:20270101T101010Z\nEND:VEVENT\nEND:VCALENDAR\n";
  EXPECT_EQ(ComparableText(ours), ComparableText(stored));
  // Guards against a comparison that drops too much: a shorter SUMMARY has to count as a
  // difference.
  EXPECT_NE(ComparableText(ours), ComparableText(EventText("a@x", "Dentist at the clinic")));
  // A property moved into another component is a difference.
  EXPECT_NE(ComparableText(RepeatText("r", "Choir")),
            ComparableText("BEGIN:VCALENDAR\nRRULE:FREQ=WEEKLY;COUNT=10\n" +
                           RepeatText("r", "Choir").substr(16)));
}

TEST(ResourceTextTest, ResourceNamesComeFromPlainUidsElseFromTheirHash) {
  EXPECT_EQ(calsync::NewResourceName("20261217T093000-note@vespria"), "20261217T093000-note@vespria.ics");
  // Each UID breaks the plain form in its own way: a slash, leading dots, a blank, a percent sign,
  // 201 characters, bytes outside ASCII.
  for (const std::string& uid : std::vector<std::string>{"a/b", "../x", ".hidden", "blank uid", "%41", std::string(201, 'a'),
                                std::string("\xC5\xBC")}) {
    const QString name = calsync::NewResourceName(uid);
    // 36 characters are 32 from the hash and 4 for ".ics", whatever the length of the UID: the 201
    // letters give no longer a name than "a/b".
    EXPECT_EQ(name.size(), 36) << uid;
    EXPECT_TRUE(name.endsWith(".ics"));
    EXPECT_EQ(name.indexOf('/'), -1);
  }
  EXPECT_NE(calsync::NewResourceName("a/b"), calsync::NewResourceName("a/c"));
}

}  // namespace
}  // namespace calsync_test
