// A server's item that holds two revisions of one series (both without
// RECURRENCE-ID): the events file gets the current one only.
#include <map>
#include <string>

#include "sync/files_local_side.h"
#include "sync/places_file.h"
#include "tests/sync/data_files_fixture.h"

namespace calsync_test {
namespace {

// Files one item that holds two revisions of a weekly series, and checks the events file for the
// higher SEQUENCE only. The two built here are alike except in SEQUENCE and SUMMARY, so the
// summary tells which was kept. Revision 2 comes first in the text, so keeping whichever is read
// last would fail.
std::string Revision(const char* sequence, const char* summary) {
  return std::string("BEGIN:VEVENT\r\nUID:choir@server\r\nSEQUENCE:") + sequence +
         "\r\nDTSTAMP:20261201T120000Z\r\nDTSTART:20261201T180000\r\nRRULE:FREQ=WEEKLY;COUNT=10\r\n"
         "SUMMARY:" + summary + "\r\nEND:VEVENT\r\n";
}

class SeriesRevisions : public DataFilesTest {};

TEST_F(SeriesRevisions, OnlyTheCurrentRevisionIsFiled) {
  calsync::FilesLocalSide side(data_, calsync::PlacesPath(data_, "0123456789abcdef"), 20);
  std::map<std::string, std::string> items;
  std::string error;
  ASSERT_TRUE(side.items(items, error)) << error;
  const calsync::LocalPut put = side.put(
      "choir@server", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Server//EN\r\n" +
                          Revision("2", "Choir in the new hall") + Revision("1", "Choir") +
                          "END:VCALENDAR\r\n");
  ASSERT_EQ(put.error, "");
  const std::string file = Events();
  EXPECT_NE(file.find("SUMMARY:Choir in the new hall"), std::string::npos) << file;
  // The line end is needed: a bare "SUMMARY:Choir" also begins the summary that must be there.
  EXPECT_EQ(file.find("SUMMARY:Choir\r\n"), std::string::npos) << file;
}

}  // namespace
}  // namespace calsync_test
