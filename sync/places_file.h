#pragma once
#include <map>
#include <string>
#include <string_view>

#include "calendar/date.h"
#include "storage/failure.h"
#include "sync/rules/record_lines.h"

namespace calsync {

// Where a note taken from the server was filed: its slot, and the time the
// server gave it (a taken slot sends it to the next free one of its hour).
struct NotePlace {
  calendar::Date date;
  int hour = 0;          // [0, 23]
  int minute = 0;        // [0, 59]
  int wantedHour = 0;    // the server's time, local
  int wantedMinute = 0;

  friend bool operator==(const NotePlace&, const NotePlace&) = default;
};

// The identities the files cannot hold themselves: a note or diary day that
// came from the server under a UID other than the one its slot or day would
// give it, or that sits elsewhere than the server put it. Kept per account
// beside the sync state, so the next sync finds each item under the UID it
// came with and neither moves it again nor sends it back changed.
struct Places {
  std::map<std::string, NotePlace> notes;     // by UID
  std::map<std::string, calendar::Date> days;  // by UID

  friend bool operator==(const Places&, const Places&) = default;
};

// At most this many places and bytes; a larger file is taken as damaged.
inline constexpr std::size_t kMaxPlaces = 200000;
inline constexpr std::size_t kMaxPlacesBytes = 64u * 1024 * 1024;

// The file's text, version 1, one line each (LF):
//   VESPRIA SYNC PLACES 1
//   note <uid> <YYYY-MM-DD> <HH:MM> <wanted HH:MM>     (by UID)
//   day <uid> <YYYY-MM-DD>                             (by UID)
//   end <number of places> <FNV-1a 64 of every byte before this line, 16 hex digits>
// In a UID a blank, a control byte, DEL and "%" are written as %XX.
std::string FormatPlaces(const Places& places);

// False, with problem ("line 3: ..."), for anything FormatPlaces does not write.
bool ParsePlaces(std::string_view text, Places& places, std::string& problem);

// Damaged is taken as missing; Failed stops the sync, which cannot know its
// notes' identities then.
using PlacesLoad = lines::FileLoad;

struct [[nodiscard]] LoadedPlaces {
  PlacesLoad status = PlacesLoad::Missing;
  Places places;        // only when Read
  std::string problem;  // on Damaged and Failed
};

// "<data>/SYNC/<accountKey>.places", beside the account's sync state.
std::string PlacesPath(const std::string& dataDirectory, const std::string& accountKey);

LoadedPlaces LoadPlaces(const std::string& path);

// Atomically (mode 0600), making the SYNC folder (0700) when missing.
storage::Status SavePlaces(const std::string& path, const Places& places);

}  // namespace calsync
