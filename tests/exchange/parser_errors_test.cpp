/*
 * Runs an event that libical can only partly read through import, storage and export, and checks
 * that the X-LIC-ERROR properties libical puts in for unreadable values reach neither the events
 * file nor the exported text. Unknown properties must survive the same path. A further test starts
 * from an events file that already holds such a line, and the last one imports twice to show that
 * dropping the lines does not make an unchanged event look changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "exchange/export_calendar.h"
#include "exchange_test_support.h"

namespace {

class ParserErrorsTest : public ExchangeTest {
 protected:
  std::string Exported() {
    std::string text;
    const exchange::ExportResult result = exchange::BuildCalendarText(Data(), {}, text);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed export is
    // recorded here and the caller still gets whatever text holds.
    EXPECT_TRUE(result.ok) << result.error;
    return text;
  }
};

// A repeat with what libical cannot read (a garbled DTEND, an alarm's bad
// trigger) and properties it does not know.
const std::string kOdd = ExchangeTest::Event(
    "odd@server", ":20261203T140000", "Standup",
    "RRULE:FREQ=WEEKLY\r\nDTEND:garbage\r\nEVENT-ALLDAY:FALSE\r\nX-OTHER-APP;X-P=1:kept\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:junk\r\nEND:VALARM\r\n");

TEST_F(ParserErrorsTest, LibicalErrorLinesAreNotStoredButUnknownPropertiesAre) {
  const exchange::ImportSummary summary = Import(kOdd);
  ASSERT_TRUE(summary.ok) << summary.error;
  ASSERT_EQ(summary.repeatsAdded, 1);
  const std::string events = EventsFile();
  EXPECT_EQ(events.find("X-LIC-ERROR"), std::string::npos) << events;
  EXPECT_NE(events.find("\r\nEVENT-ALLDAY:FALSE\r\n"), std::string::npos) << events;
  EXPECT_NE(events.find("\r\nX-OTHER-APP;X-P=1:kept\r\n"), std::string::npos) << events;
  const std::string exported = Exported();
  EXPECT_EQ(exported.find("X-LIC-ERROR"), std::string::npos) << exported;
  EXPECT_NE(exported.find("EVENT-ALLDAY:FALSE"), std::string::npos) << exported;
}

TEST_F(ParserErrorsTest, ErrorLinesAnEventsFileHoldsAlreadyAreNotExported) {
  WriteFile(InData("EVENTS.ICS"),
            Calendar(Event("old@server", ":20261203T140000", "Standup",
                           "RRULE:FREQ=WEEKLY\r\nX-LIC-ERROR;X-LIC-ERRORTYPE=VALUE-PARSE-ERROR:"
                           "Can't parse as DATE-TIME value in DTEND property\r\n")));
  const std::string exported = Exported();
  // Finding the UID first shows that the event was exported at all; an empty export would pass the
  // check below as well.
  EXPECT_NE(exported.find("UID:old@server"), std::string::npos) << exported;
  EXPECT_EQ(exported.find("X-LIC-ERROR"), std::string::npos) << exported;
}

TEST_F(ParserErrorsTest, ImportingTheSameFileAgainChangesNoByte) {
  ASSERT_TRUE(Import(kOdd).ok);
  const std::string events = EventsFile();
  const exchange::ImportSummary again = Import(kOdd);
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.repeatsUpdated, 0);
  EXPECT_EQ(EventsFile(), events);
}

}  // namespace
