/*
 * Writes and reads an account's places as a text file of one record per line, closed by a count
 * and a checksum. The record_lines helpers do the framing, field encoding and file access, while
 * the code here supplies the two record kinds and their checks. Loading passes the file's text
 * through ParsePlaces, saving writes what FormatPlaces gives, so a change to a line's form must be
 * made in both.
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
constexpr lines::RecordFile kFile{kHeader, "not a places file of this version", kMaxPlacesBytes,
                                  "the count of places does not match",
                                  "the count of places does not match"};
constexpr std::string_view kFolder = "SYNC";

using lines::Refuse;

// A UID is never empty.
bool DecodeUid(std::string_view field, std::string& out) {
  return lines::DecodeField(field, out) && !out.empty();
}

// The zero padding is needed, as ReadTime takes exactly five characters: 9 and 5 give "09:05".
std::string TimeField(int hour, int minute) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
  return text;
}

// "HH:MM" of a time the slot table holds.
bool ReadTime(std::string_view field, int& hour, int& minute) {
  if (field.size() != 5 || field[2] != ':') return false;
  for (const std::size_t i : {0, 1, 3, 4}) {
    if (field[i] < '0' || field[i] > '9') return false;
  }
  hour = (field[0] - '0') * 10 + (field[1] - '0');
  minute = (field[3] - '0') * 10 + (field[4] - '0');
  // "24:00" has the right shape but fails here. hour and minute are already set by then, so a
  // caller must not use them after false.
  return hour <= 23 && minute <= 59;
}

std::optional<calendar::Date> ReadDate(std::string_view field) {
  std::optional<calendar::Date> date = calendar::ParseIsoDate(field);
  if (date && !calendar::IsCalendarDate(*date)) return std::nullopt;
  return date;
}

}  // namespace

std::string FormatPlaces(const Places& places) {
  std::string text;
  text += kHeader;
  text += '\n';
  for (const auto& [uid, place] : places.notes) {
    text += "note " + lines::EncodeField(uid) + ' ' + calendar::IsoText(place.date) + ' ' +
            TimeField(place.hour, place.minute) + ' ' +
            TimeField(place.wantedHour, place.wantedMinute) + '\n';
  }
  for (const auto& [uid, date] : places.days) {
    text += "day " + lines::EncodeField(uid) + ' ' + calendar::IsoText(date) + '\n';
  }
  // Must come last: the checksum covers every byte before it. The maps are sorted by UID, so equal
  // places give equal bytes.
  text += lines::EndLine(places.notes.size() + places.days.size(), text);
  return text;
}

bool ParsePlaces(std::string_view text, Places& places, std::string& problem) {
  places = Places{};
  // Notes and days count together, both against kMaxPlaces and against the number in the end line.
  const auto count = [&places] { return places.notes.size() + places.days.size(); };
  const auto readNote = [&](const std::vector<std::string_view>& fields, std::string& why) {
    std::string uid;
    NotePlace place;
    std::optional<calendar::Date> date;
    // The number of fields is tested first, as the tests after it index up to fields[4].
    if (fields.size() != 5 || !DecodeUid(fields[1], uid) || !(date = ReadDate(fields[2])) ||
        !ReadTime(fields[3], place.hour, place.minute) ||
        !ReadTime(fields[4], place.wantedHour, place.wantedMinute)) {
      return Refuse(why, "a bad note line");
    }
    if (count() >= kMaxPlaces) return Refuse(why, "too many places");
    place.date = *date;
    // emplace leaves the first entry in place when the UID is already there, and the line is
    // refused.
    return places.notes.emplace(std::move(uid), place).second || Refuse(why, "a UID given twice");
  };
  const auto readDay = [&](const std::vector<std::string_view>& fields, std::string& why) {
    std::string uid;
    std::optional<calendar::Date> date;
    if (fields.size() != 3 || !DecodeUid(fields[1], uid) || !(date = ReadDate(fields[2]))) {
      return Refuse(why, "a bad day line");
    }
    if (count() >= kMaxPlaces) return Refuse(why, "too many places");
    return places.days.emplace(std::move(uid), *date).second || Refuse(why, "a UID given twice");
  };
  const lines::RecordKind kinds[] = {{"note", readNote}, {"day", readDay}};
  return lines::ReadRecords(text, kFile, kinds, count, problem);
}

std::string PlacesPath(const std::string& dataDirectory, const std::string& accountKey) {
  return storage::PathIn(storage::PathIn(dataDirectory, kFolder), accountKey + ".places");
}

LoadedPlaces LoadPlaces(const std::string& path) {
  LoadedPlaces loaded;
  const auto parse = [&loaded](std::string_view text, std::string& problem) {
    return ParsePlaces(text, loaded.places, problem);
  };
  loaded.status = lines::LoadRecordFile(path, parse, loaded.problem);
  // Parsing fills places line by line, so a file found damaged near its end would otherwise leave
  // its earlier records behind.
  if (loaded.status != PlacesLoad::Read) loaded.places = Places{};
  return loaded;
}

storage::Status SavePlaces(const std::string& path, const Places& places) {
  return lines::SaveInItsFolder(path, FormatPlaces(places));
}

}  // namespace calsync
