/*
 * Feeds WebDAV multistatus bodies to ReadMultistatus and checks the MultistatusRead that comes
 * back: an answer with its responses and sync token, or an error. The good bodies cover a sync
 * answer, collection properties and calendar data. The damaged and cut ones must give an error and
 * no responses, so a reader can't mistake a partial list for a whole one. Limits on the number of
 * responses and on the size, and the parsing of single status lines, are checked last.
 */
#include "sync/multistatus.h"

#include <gtest/gtest.h>

#include "tests/sync/fake_dav_server.h"

namespace calsync {
namespace {

using calsync_test::Multistatus;

// Two kinds of entry in one answer: a resource with its etag inside a propstat, and one that is
// gone, with a 404 directly under the response. The cut test below also relies on this text being
// good when whole.
const QByteArray kSyncAnswer = Multistatus(
    "<d:response><d:href>/ann/cal/a%40x.ics</d:href><d:propstat><d:prop>"
    "<d:getetag>\"e1\"</d:getetag></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>"
    "</d:response>"
    "<d:response><d:href>/ann/cal/gone.ics</d:href><d:status>HTTP/1.1 404 Not Found</d:status>"
    "</d:response>",
    "http://radicale.org/ns/sync/42");

TEST(MultistatusTest, ReadsASyncCollectionAnswer) {
  const MultistatusRead read = ReadMultistatus(kSyncAnswer);
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  // ASSERT and not EXPECT, because the lines below index the list and would read past its end if
  // it were shorter.
  ASSERT_EQ(read.answer.responses.size(), 2u);
  EXPECT_EQ(read.answer.responses[0].href, "/ann/cal/a%40x.ics");
  EXPECT_EQ(read.answer.responses[0].etag.value_or(""), "\"e1\"");
  // Only a status directly under the response lands in this field. The 200 here belongs to the
  // propstat, so the field stays 0, while the second response has a 404 of its own.
  EXPECT_EQ(read.answer.responses[0].status, 0);
  EXPECT_EQ(read.answer.responses[1].status, 404);
  EXPECT_FALSE(read.answer.responses[1].etag);
  EXPECT_EQ(read.answer.syncToken.value_or(""), "http://radicale.org/ns/sync/42");
}

TEST(MultistatusTest, ReadsCollectionsWithOtherPrefixesAndMissingProperties) {
  // Other prefixes, the default namespace, properties the server lacks (404).
  const QByteArray body =
      "<?xml version='1.0' encoding='utf-8'?>"
      "<multistatus xmlns='DAV:' xmlns:C='urn:ietf:params:xml:ns:caldav'>"
      "<response><href>/ann/</href><propstat><prop>"
      "<current-user-principal><href>/ann/</href></current-user-principal>"
      "<C:calendar-home-set><href>/ann/home/</href></C:calendar-home-set>"
      "</prop><status>HTTP/1.1 200 OK</status></propstat></response>"
      "<response><href>http://h/ann/cal/</href>"
      "<propstat><prop><resourcetype><collection/><C:calendar/></resourcetype>"
      "<displayname>Work &amp; home</displayname>"
      "<C:supported-calendar-component-set><C:comp name='VEVENT'/><C:comp name='vjournal'/>"
      "</C:supported-calendar-component-set>"
      "<supported-report-set><supported-report><report><sync-collection/></report>"
      "</supported-report></supported-report-set>"
      "</prop><status>HTTP/1.1 200 OK</status></propstat>"
      "<propstat><prop><getetag/><C:calendar-data/></prop><status>HTTP/1.1 404 Not Found</status>"
      "</propstat></response></multistatus>";
  const MultistatusRead read = ReadMultistatus(body);
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  ASSERT_EQ(read.answer.responses.size(), 2u);
  const DavResource& principal = read.answer.responses[0];
  EXPECT_EQ(principal.principal.value_or(""), "/ann/");
  // Both properties wrap an href inside the response, which has an href too. The reader must tell
  // them apart by their parent: /ann/ is the principal, /ann/home/ the home.
  EXPECT_EQ(principal.calendarHomes, QStringList{"/ann/home/"});
  const DavResource& calendar = read.answer.responses[1];
  EXPECT_TRUE(calendar.isCollection);
  EXPECT_TRUE(calendar.isCalendar);
  EXPECT_EQ(calendar.displayName.value_or(""), "Work & home");
  // The body says 'vjournal' in small letters; component names come back in capitals, so callers
  // can compare them directly.
  EXPECT_EQ(calendar.components.value_or(QStringList()), (QStringList{"VEVENT", "VJOURNAL"}));
  EXPECT_TRUE(calendar.reportsSyncCollection);
  EXPECT_FALSE(calendar.etag);  // in a 404 propstat: absent
  EXPECT_FALSE(calendar.calendarData);
}

TEST(MultistatusTest, ReadsCalendarDataAsUtf8) {
  const QByteArray body = Multistatus(
      "<d:response><d:href>/c/x.ics</d:href><d:propstat><d:prop><d:getetag>\"2\"</d:getetag>"
      "<c:calendar-data>BEGIN:VCALENDAR\r\nSUMMARY:Zo&#x17C;&lt;\r\nEND:VCALENDAR\r\n</c:calendar-data>"
      "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>");
  const MultistatusRead read = ReadMultistatus(body);
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  // XML parsing turns each CR LF into a single LF, so the expected text has bare line feeds. The
  // reference &#x17C; becomes the two UTF-8 bytes C5 BC, and &lt; becomes a plain <.
  EXPECT_EQ(read.answer.responses[0].calendarData.value_or(""),
            QByteArray("BEGIN:VCALENDAR\nSUMMARY:Zo\xC5\xBC<\nEND:VCALENDAR\n"));
}

// No responses is a valid result here, so an empty list alone doesn't tell of a failure; ok()
// does.
TEST(MultistatusTest, AnEmptyMultistatusIsReadAsEmpty) {
  const MultistatusRead read = ReadMultistatus(Multistatus(""));
  ASSERT_TRUE(read.ok());
  EXPECT_TRUE(read.answer.responses.empty());
}

// Every cut of an answer is an error, never a shorter list.
TEST(MultistatusTest, EveryCutAnswerIsAnError) {
  // Starts at the empty body and ends one byte short of the whole, since the whole answer reads
  // well.
  for (qsizetype size = 0; size < kSyncAnswer.size(); ++size) {
    const MultistatusRead read = ReadMultistatus(kSyncAnswer.left(size));
    EXPECT_FALSE(read.ok()) << "cut at " << size;
    EXPECT_TRUE(read.answer.responses.empty());
  }
}

TEST(MultistatusTest, DamagedAnswersAreErrors) {
  struct Case {
    const char* name;
    QByteArray body;
  };
  // Several of these are well-formed XML and fail only on their meaning: a wrong root, a missing
  // href, a status without a code. Others break the XML itself or bring a document type.
  const Case cases[] = {
      {"empty", ""},
      {"not XML", "<html><body>Service Unavailable</body></html>"},
      {"plain text", "Internal Server Error"},
      {"another root", "<?xml version='1.0'?><d:error xmlns:d='DAV:'/>"},
      {"a response without href",
       Multistatus("<d:response><d:status>HTTP/1.1 200 OK</d:status></d:response>")},
      {"a status that is none",
       Multistatus("<d:response><d:href>/a</d:href><d:status>fine</d:status></d:response>")},
      {"a propstat without status",
       Multistatus("<d:response><d:href>/a</d:href><d:propstat><d:prop/></d:propstat></d:response>")},
      {"a document type",
       "<?xml version='1.0'?><!DOCTYPE m [<!ENTITY a 'aaaa'>]><d:multistatus xmlns:d='DAV:'/>"},
      {"text after the root", Multistatus("") + "<d:multistatus xmlns:d='DAV:'/>"},
      {"a wrong end tag", "<d:multistatus xmlns:d='DAV:'><d:response></d:multistatus>"},
  };
  for (const Case& c : cases) {
    const MultistatusRead read = ReadMultistatus(c.body);
    EXPECT_FALSE(read.ok()) << c.name;
    // The failure needs a text as well, not just a flag.
    EXPECT_FALSE(read.error.isEmpty()) << c.name;
    EXPECT_TRUE(read.answer.responses.empty()) << c.name;
  }
}

TEST(MultistatusTest, LimitsTheResponsesAndTheSize) {
  QByteArray three;
  for (int i = 0; i < 3; ++i) three += "<d:response><d:href>/a" + QByteArray::number(i) + "</d:href></d:response>";
  // The limit is inclusive: three responses pass with a limit of 3 and fail with 2. They also show
  // that a response with only an href is accepted.
  EXPECT_TRUE(ReadMultistatus(Multistatus(three), 3).ok());
  EXPECT_FALSE(ReadMultistatus(Multistatus(three), 2).ok());
  // The blanks alone fill the limit, so the elements around them push the body over it.
  QByteArray huge = Multistatus(QByteArray(kMaxAnswerBytes, ' '));
  EXPECT_FALSE(ReadMultistatus(huge).ok());
}

// 0 means that no code could be read. "2000" must not be cut down to 200, and 099 has three digits
// but lies below 100. Blanks around the line and a missing reason phrase do no harm.
TEST(MultistatusTest, StatusLines) {
  EXPECT_EQ(StatusCodeOf("HTTP/1.1 200 OK"), 200);
  EXPECT_EQ(StatusCodeOf(" HTTP/1.1 404 Not Found "), 404);
  EXPECT_EQ(StatusCodeOf("HTTP/1.1 507"), 507);
  EXPECT_EQ(StatusCodeOf("HTTP/1.1 2000 OK"), 0);
  EXPECT_EQ(StatusCodeOf("200 OK"), 0);
  EXPECT_EQ(StatusCodeOf("HTTP/1.1 abc"), 0);
  EXPECT_EQ(StatusCodeOf("HTTP/1.1 099 x"), 0);
}

}  // namespace
}  // namespace calsync
