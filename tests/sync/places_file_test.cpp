// The places file's faults, each told by its own words and line number.
#include "sync/places_file.h"

#include <gtest/gtest.h>

#include <string>

#include "sync/rules/record_lines.h"

namespace calsync_test {
namespace {

TEST(PlacesText, EachFaultIsNamedAtItsLine) {
  struct Case {
    std::string text;
    std::string problem;
  };
  const std::string head = "VESPRIA SYNC PLACES 1\n";
  const std::string day = head + "day a 2026-02-03\n";
  const std::string note = head + "note a 2026-12-17 09:35 09:30\n";
  const auto sealed = [](const std::string& body, std::size_t count) {
    return body + calsync::lines::EndLine(count, body);
  };
  // Each case breaks one thing: end 2 carries the right sum for its text and is told as a wrong
  // count, while end 1 has the right count and is told as a wrong sum.
  const Case cases[] = {
      {"", "line 0: empty"},
      {std::string(calsync::kMaxPlacesBytes + 1, 'x'), "line 0: the file is too large"},
      {"VESPRIA SYNC PLACES 2\n", "line 1: not a places file of this version"},
      {"VESPRIA SYNC PLACES 1", "line 1: cut short"},
      {head, "line 1: no end line: cut short"},
      {day, "line 2: no end line: cut short"},
      {head + "note a 2026-12-17 09:35\n", "line 2: a bad note line"},
      {head + "note a 2026-12-17 24:00 09:30\n", "line 2: a bad note line"},
      {head + "day - 2026-02-03\n", "line 2: a bad day line"},
      {head + "day a 2026-02-30\n", "line 2: a bad day line"},
      {day + "day a 2026-02-04\n", "line 3: a UID given twice"},
      {note + "note a 2026-12-18 09:35 09:30\n", "line 3: a UID given twice"},
      {day + "day b 2026-02-04", "line 3: cut short"},
      {head + "place a\n", "line 2: an unknown line"},
      {day + "end 1\n", "line 3: the count of places does not match"},
      {day + "end 2 " + calsync::lines::CheckSum(day) + "\n",
       "line 3: the count of places does not match"},
      {day + "end 1 0000000000000000\n", "line 3: the check sum does not match"},
      {sealed(day, 1) + "x\n", "line 4: text after the end"},
  };
  for (const Case& c : cases) {
    calsync::Places places;
    std::string problem;
    EXPECT_FALSE(calsync::ParsePlaces(c.text, places, problem)) << c.problem;
    EXPECT_EQ(problem, c.problem);
  }
  // The head and note line parse once sealed, so their broken variants fail for the fault put in.
  // A file with no places is valid when its end line counts 0.
  calsync::Places places;
  std::string problem;
  EXPECT_TRUE(calsync::ParsePlaces(sealed(note, 1), places, problem)) << problem;
  EXPECT_TRUE(calsync::ParsePlaces(sealed(head, 0), places, problem)) << problem;
}

}  // namespace
}  // namespace calsync_test
