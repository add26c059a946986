/*
 * Writes and reads the places as a line-based text file that can prove itself whole. FormatPlaces
 * ends the text with a count and a check sum, and ParsePlaces succeeds only on reaching an end
 * line that matches both. LoadPlaces turns the outcome into a PlacesLoad status, which callers
 * must look at, since the places are empty for Missing, Damaged and Failed alike.
 */
#include "sync/places_file.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "storage/atomic_write.h"
#include "storage/data_directory.h"
#include "storage/whole_file.h"
#include "sync/rules/record_lines.h"

namespace calsync {
namespace {

constexpr std::string_view kHeader = "VESPRIA SYNC PLACES 1";
constexpr std::string_view kFolder = "SYNC";

using lines::SplitBlanks;

// A UID is never empty.
bool DecodeUid(std::string_view field, std::string& out) {
  return lines::DecodeField(field, out) && !out.empty();
}

std::string TimeField(int hour, int minute) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
  return text;
}

// "HH:MM" of a time the slot table holds.
bool ReadTime(std::string_view field, int& hour, int& minute) {
  // The size is checked first so that the fixed positions below exist: "09:05" passes, "9:05" does
  // not.
  if (field.size() != 5 || field[2] != ':') return false;
  for (const std::size_t i : {0, 1, 3, 4}) {
    if (field[i] < '0' || field[i] > '9') return false;
  }
  hour = (field[0] - '0') * 10 + (field[1] - '0');
  minute = (field[3] - '0') * 10 + (field[4] - '0');
  // "24:00" is refused here, after hour and minute were already set, so their values mean nothing
  // when the result is false.
  return hour <= 23 && minute <= 59;
}

std::optional<calendar::Date> ReadDate(std::string_view field) {
  std::optional<calendar::Date> date = calendar::ParseIsoDate(field);
  // Text that parses as a date must also be a day the calendar has.
  if (date && !calendar::IsCalendarDate(*date)) return std::nullopt;
  return date;
}

bool Fail(std::string& problem, std::size_t lineNumber, const std::string& why) {
  return lines::Fault(problem, lineNumber, why);
}

}  // namespace

std::string FormatPlaces(const Places& places) {
  std::string text;
  text += kHeader;
  text += '\n';
  // Both maps iterate in UID order, so equal places give the same lines in the same order.
  for (const auto& [uid, place] : places.notes) {
    text += "note " + lines::EncodeField(uid) + ' ' + calendar::IsoText(place.date) + ' ' +
            TimeField(place.hour, place.minute) + ' ' +
            TimeField(place.wantedHour, place.wantedMinute) + '\n';
  }
  for (const auto& [uid, date] : places.days) {
    text += "day " + lines::EncodeField(uid) + ' ' + calendar::IsoText(date) + '\n';
  }
  // Must come last: the end line is made from the text built so far.
  text += lines::EndLine(places.notes.size() + places.days.size(), text);
  return text;
}

bool ParsePlaces(std::string_view text, Places& places, std::string& problem) {
  places = Places{};
  if (text.size() > kMaxPlacesBytes) return Fail(problem, 0, "the file is too large");
  std::size_t lineNumber = 0;
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t lineEnd = text.find('\n', position);
    ++lineNumber;
    // Even a complete last line needs its LF, so a file that lost only its final byte is refused.
    if (lineEnd == std::string_view::npos) return Fail(problem, lineNumber, "cut short");
    const std::string_view line = text.substr(position, lineEnd - position);
    // Kept because position moves on to the next line, while the check sum covers the text only up
    // to the start of the end line.
    const std::size_t lineStart = position;
    position = lineEnd + 1;
    if (lineNumber == 1) {
      if (line != kHeader) return Fail(problem, 1, "not a places file of this version");
      continue;
    }
    const std::vector<std::string_view> fields = SplitBlanks(line);
    const std::string_view kind = fields[0];
    const std::size_t count = places.notes.size() + places.days.size();
    std::string uid;
    if (kind == "note") {
      NotePlace place;
      std::optional<calendar::Date> date;
      // The field count is tested first, which makes fields[1] to fields[4] valid; date is set
      // inside the condition and holds a value once all tests pass.
      if (fields.size() != 5 || !DecodeUid(fields[1], uid) || !(date = ReadDate(fields[2])) ||
          !ReadTime(fields[3], place.hour, place.minute) ||
          !ReadTime(fields[4], place.wantedHour, place.wantedMinute)) {
        return Fail(problem, lineNumber, "a bad note line");
      }
      // count excludes this line, so the place that brings the total to kMaxPlaces is accepted and
      // the next one refused.
      if (count >= kMaxPlaces) return Fail(problem, lineNumber, "too many places");
      place.date = *date;
      // emplace leaves an existing entry alone and reports it, so a repeated UID is an error
      // instead of a silent choice between two places.
      if (!places.notes.emplace(std::move(uid), place).second) {
        return Fail(problem, lineNumber, "a UID given twice");
      }
    } else if (kind == "day") {
      std::optional<calendar::Date> date;
      if (fields.size() != 3 || !DecodeUid(fields[1], uid) || !(date = ReadDate(fields[2]))) {
        return Fail(problem, lineNumber, "a bad day line");
      }
      if (count >= kMaxPlaces) return Fail(problem, lineNumber, "too many places");
      if (!places.days.emplace(std::move(uid), *date).second) {
        return Fail(problem, lineNumber, "a UID given twice");
      }
    } else if (kind == "end") {
      // Compared as text, so "007" does not match a count of 7.
      if (fields.size() != 3 || fields[1] != std::to_string(count)) {
        return Fail(problem, lineNumber, "the count of places does not match");
      }
      // The sum takes in everything before the end line, including the LF of the line above it.
      if (fields[2] != lines::CheckSum(text.substr(0, lineStart))) {
        return Fail(problem, lineNumber, "the check sum does not match");
      }
      if (position != text.size()) return Fail(problem, lineNumber + 1, "text after the end");
      return true;
    } else {
      return Fail(problem, lineNumber, "an unknown line");
    }
  }
  // Reached only when the lines ran out without an end line, as in a file cut exactly between two
  // lines.
  return Fail(problem, lineNumber, text.empty() ? "empty" : "no end line: cut short");
}

std::string PlacesPath(const std::string& dataDirectory, const std::string& accountKey) {
  return storage::PathIn(storage::PathIn(dataDirectory, kFolder), accountKey + ".places");
}

LoadedPlaces LoadPlaces(const std::string& path) {
  LoadedPlaces loaded;
  std::string bytes;
  const storage::FileRead read = storage::ReadWholeFile(path, bytes);
  // A missing file is no problem: the status is Missing by default and the places are empty.
  if (read.status == storage::ReadStatus::Missing) return loaded;
  if (read.status == storage::ReadStatus::Failed) {
    loaded.status = PlacesLoad::Failed;
    loaded.problem = storage::Describe(*read.failure);
    return loaded;
  }
  if (ParsePlaces(bytes, loaded.places, loaded.problem)) {
    loaded.status = PlacesLoad::Read;
  } else {
    loaded.status = PlacesLoad::Damaged;
    // ParsePlaces fills the places as it goes, so those read before the bad line must be cleared.
    loaded.places = Places{};
  }
  return loaded;
}

storage::Status SavePlaces(const std::string& path, const Places& places) {
  return lines::SaveInItsFolder(path, FormatPlaces(places));
}

}  // namespace calsync
