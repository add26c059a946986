#include "sync/files_local_side.h"
#include "sync/server_fields.h"

// What the local side keeps of an item, compared with the server's: a note
// keeps its day, time and words only, so only those count, and only those
// go into the server's item when changed here.
namespace calsync {

bool FilesLocalSide::sameAsLocal(const std::string& localText,
                                 const std::string& serverText) const {
  const IncomingItem here = ReadIncomingItem(localText, zone_);
  const IncomingItem there = ReadIncomingItem(serverText, zone_);
  if (!here.ok() || !there.ok()) return LocalSide::sameAsLocal(localText, serverText);
  if (here.kind != there.kind) return false;
  switch (here.kind) {
    case ItemKind::Note:
      return here.note == there.note && sameNoteTime(here, there);
    case ItemKind::Day:
      return here.date == there.date && here.dayText == there.dayText;
    case ItemKind::Series:
      return ComparableSeries(here.calendar.get()) == ComparableSeries(there.calendar.get());
  }
  return false;
}

bool FilesLocalSide::sameNoteTime(const IncomingItem& here, const IncomingItem& there) const {
  if (here.date != there.date) return false;
  if (here.hour == there.hour && here.minute == there.minute) return true;
  // Filed in the next free slot of the server's hour: still the server's time.
  const auto place = places_.notes.find(here.uid);
  return place != places_.notes.end() && place->second.date == here.date &&
         place->second.hour == here.hour && place->second.minute == here.minute &&
         place->second.wantedHour == there.hour && place->second.wantedMinute == there.minute;
}

std::string FilesLocalSide::textForServer(const std::string& localText,
                                          const std::string& serverText) const {
  const IncomingItem here = ReadIncomingItem(localText, zone_);
  const IncomingItem there = ReadIncomingItem(serverText, zone_);
  if (!here.ok() || !there.ok() || here.kind != there.kind || here.kind == ItemKind::Series) {
    return localText;  // a series here holds the server's whole entries
  }
  ChangedHere changed;
  if (here.kind == ItemKind::Note) {
    changed.start = !sameNoteTime(here, there);
    changed.summary = here.note != there.note;
  } else {
    changed.start = here.date != there.date;
    changed.description = here.dayText != there.dayText;
  }
  std::string merged = ServerItemWithLocalFields(serverText, localText, changed);
  return merged.empty() ? localText : merged;
}

}  // namespace calsync
