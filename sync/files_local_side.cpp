#include "sync/files_local_side.h"

#include <QDate>
#include <algorithm>

#include "diary/diary_buffers.h"
#include "diary/diary_file_name.h"
#include "diary/diary_text.h"
#include "ical/entry_uid.h"
#include "notes/clipboard_rules.h"
#include "notes/events_file.h"
#include "notes/month_notes_file.h"
#include "notes/note_time.h"
#include "notes/note_walk.h"
#include "notes/schedule_line.h"
#include "notes/store_note.h"
#include "storage/atomic_write.h"
#include "storage/data_files.h"
#include "storage/text_encoding.h"
#include "storage/whole_file.h"
#include "sync/server_fields.h"

namespace calsync {
namespace {

// A day other calendars have too: theirs lack the leap days of 1900, 2100, ...
bool OthersHave(const calendar::Date& date) {
  return QDate(date.year, date.month, date.day).isValid();
}

std::string NoteName(const calendar::Date& date, int hour, int minute, const std::string& note) {
  return "the note \"" + note + "\" of " + calendar::IsoText(date) + " at " +
         notes::TimeText(hour, minute);
}

// The series' components go; the zones stay, others may use them.
void RemoveEntries(icalcomponent* calendar, const std::string& uid) {
  std::vector<icalcomponent*> gone;
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
    if (icalcomponent_isa(c) == ICAL_VTIMEZONE_COMPONENT) continue;
    const char* own = icalcomponent_get_uid(c);
    if (own != nullptr && uid == own) gone.push_back(c);
  }
  for (icalcomponent* c : gone) {
    icalcomponent_remove_component(calendar, c);
    icalcomponent_free(c);
  }
}

bool HoldsZone(icalcomponent* calendar, const char* name) {
  for (icalcomponent* z = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT); z;
       z = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
    icalproperty* tzid = icalcomponent_get_first_property(z, ICAL_TZID_PROPERTY);
    const char* own = tzid ? icalproperty_get_tzid(tzid) : nullptr;
    if (own != nullptr && std::string_view(own) == name) return true;
  }
  return false;
}

// The UIDs of the events file's entries; one without a UID cannot be synced.
void EventsUids(icalcomponent* calendar, std::set<std::string>& uids) {
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
    const icalcomponent_kind kind = icalcomponent_isa(c);
    if (kind != ICAL_VEVENT_COMPONENT && kind != ICAL_VTODO_COMPONENT &&
        kind != ICAL_VJOURNAL_COMPONENT) {
      continue;
    }
    const char* uid = icalcomponent_get_uid(c);
    if (uid != nullptr && *uid != '\0') uids.insert(uid);
  }
}

LocalPut Failed(std::string error) { return LocalPut{std::move(error), {}, false}; }
// Nothing was written for this item; the others can still be filed.
LocalPut NoRoom(std::string error) { return LocalPut{std::move(error), {}, true}; }

}  // namespace

FilesLocalSide::FilesLocalSide(std::string dataDirectory, std::string placesPath, int minuteStep)
    : data_(std::move(dataDirectory)),
      placesPath_(std::move(placesPath)),
      minuteStep_(minuteStep),
      store_(std::make_unique<notes::NotesStore>()),
      block_(std::make_unique<diary::DiaryTextBlock>()) {}

FilesLocalSide::~FilesLocalSide() = default;

bool FilesLocalSide::items(std::map<std::string, std::string>& items, std::string& error) {
  items.clear();
  return index(&items, error);
}

// Reads every file, gives each note, day and series its UID and, when
// items is set, its text. Nothing is written.
bool FilesLocalSide::index(std::map<std::string, std::string>* items, std::string& error) {
  indexed_ = false;
  where_.clear();
  noteOwner_.clear();
  dayOwner_.clear();
  leftOut_ = 0;

  const LoadedPlaces loadedPlaces = LoadPlaces(placesPath_);
  if (loadedPlaces.status == PlacesLoad::Failed) {
    error = "the places of the notes taken from the server cannot be read from " + placesPath_ +
            ": " + loadedPlaces.problem;
    return false;
  }
  const Places saved = loadedPlaces.places;
  placesOnDisk_.reset();
  if (loadedPlaces.status == PlacesLoad::Read) placesOnDisk_ = saved;

  notes::EventsStore events;
  const notes::EventsResult eventsRead = notes::LoadEvents(events, data_);
  if (!eventsRead.ok) {
    error = eventsRead.error;
    return false;
  }
  std::set<std::string> taken;
  EventsUids(events.calendar.get(), taken);
  for (const std::string& uid : taken) where_[uid] = SeriesLocation();

  struct FoundNote {
    Location at;
    std::string note;
  };
  std::map<SlotKey, FoundNote> notesFound;
  struct FoundDay {
    std::string text;
  };
  std::map<calendar::Date, FoundDay> daysFound;

  const storage::DataFiles files = storage::ListDataFiles(data_);
  for (const calendar::YearMonth& month : files.months) {
    const notes::FileResult read = notes::LoadMonthNotes(*store_, data_, month);
    if (!read.ok) {
      error = "the notes cannot be read from " + read.fileName + ": " + read.error;
      return false;
    }
    notes::ForEachNote(*store_, 1, month.Days(), [&](const notes::FiledText& filed) {
      const calendar::Date date{month.year, month.month, filed.day};
      if (!OthersHave(date)) {
        ++leftOut_;
        return;
      }
      const notes::SlotTime time = notes::SlotOfTime(filed.note);
      Location at{Kind::Note, date, filed.hour, filed.slot,
                  time.valid ? time.minute : filed.slot * 5, false};
      // A foreign file may name another time than its slot's: the slot counts.
      if (time.valid && time.hour != filed.hour) at.minute = filed.slot * 5;
      notesFound[SlotKey{date, filed.hour, filed.slot}] = FoundNote{at, notes::NotePartOfLine(filed.note)};
    });
  }
  for (const calendar::Date& date : files.days) {
    const diary::DiaryLoad load = diary::LoadDiaryText(diary::MakeDiaryFileName(data_, date), *block_);
    if (load.status == diary::DiaryReadStatus::Failed) {
      error = load.error;
      return false;
    }
    if (load.status == diary::DiaryReadStatus::Missing) continue;
    std::string text = storage::FileTextToUtf8(diary::DiaryText(*block_));
    if (text.empty()) continue;
    if (!OthersHave(date)) {
      ++leftOut_;
      continue;
    }
    daysFound[date] = FoundDay{std::move(text)};
  }

  // First the identities the places file keeps, then the ones slots and days give.
  places_ = Places{};
  for (const auto& [uid, place] : saved.notes) {
    const SlotKey key{place.date, place.hour, place.minute / 5};
    const auto found = notesFound.find(key);
    if (found == notesFound.end() || taken.count(uid) || noteOwner_.count(key)) continue;
    Location at = found->second.at;
    at.placed = true;
    where_[uid] = at;
    noteOwner_[key] = uid;
    taken.insert(uid);
    places_.notes[uid] = place;
  }
  for (const auto& [uid, date] : saved.days) {
    if (!daysFound.count(date) || taken.count(uid) || dayOwner_.count(date)) continue;
    where_[uid] = Location{Kind::Day, date, 0, 0, 0, true};
    dayOwner_[date] = uid;
    taken.insert(uid);
    places_.days[uid] = date;
  }
  auto freeUid = [&taken](const std::string& base) {
    std::string uid = base;
    for (int n = 2; taken.count(uid); ++n) uid = AlternateUid(base, n);
    taken.insert(uid);
    return uid;
  };
  for (const auto& [key, found] : notesFound) {
    if (noteOwner_.count(key)) continue;
    const std::string uid = freeUid(ical::NoteUid(found.at.date, found.at.hour, found.at.minute));
    where_[uid] = found.at;
    noteOwner_[key] = uid;
  }
  for (const auto& [date, found] : daysFound) {
    if (dayOwner_.count(date)) continue;
    const std::string uid = freeUid(ical::DiaryUid(date));
    where_[uid] = Location{Kind::Day, date};
    dayOwner_[date] = uid;
  }

  if (items != nullptr) {
    for (const auto& [uid, at] : where_) {
      switch (at.kind) {
        case Kind::Series:
          (*items)[uid] = SeriesItemText(events.calendar.get(), uid);
          break;
        case Kind::Note:
          (*items)[uid] = NoteItemText(uid, at.date, at.hour, at.minute,
                                       notesFound[SlotKey{at.date, at.hour, at.slot}].note, minuteStep_);
          break;
        case Kind::Day:
          (*items)[uid] = DayItemText(uid, at.date, daysFound[at.date].text);
          break;
      }
    }
  }
  indexed_ = true;
  return true;
}

void FilesLocalSide::forget(const std::string& uid) {
  const auto it = where_.find(uid);
  if (it == where_.end()) return;
  const Location& at = it->second;
  if (at.kind == Kind::Note) {
    const auto owner = noteOwner_.find(SlotKey{at.date, at.hour, at.slot});
    if (owner != noteOwner_.end() && owner->second == uid) noteOwner_.erase(owner);
  } else if (at.kind == Kind::Day) {
    const auto owner = dayOwner_.find(at.date);
    if (owner != dayOwner_.end() && owner->second == uid) dayOwner_.erase(owner);
  }
  where_.erase(it);
  places_.notes.erase(uid);
  places_.days.erase(uid);
}

LocalPut FilesLocalSide::put(const std::string& uid, const std::string& serverText) {
  if (!indexed_) {
    std::string error;
    if (!index(nullptr, error)) return Failed(error);
  }
  const IncomingItem item = ReadIncomingItem(serverText, zone_);
  if (!item.ok()) return Failed("the server's entry " + uid + " cannot be read: " + item.error);
  if (item.uid != uid) return Failed("the server's entry " + uid + " holds another UID");
  switch (item.kind) {
    case ItemKind::Note: return putNote(uid, item);
    case ItemKind::Day: return putDay(uid, item);
    case ItemKind::Series: return putSeries(uid, item);
  }
  return Failed("unknown entry");
}

LocalPut FilesLocalSide::putNote(const std::string& uid, const IncomingItem& item) {
  const auto known = where_.find(uid);
  const std::optional<Location> old =
      known == where_.end() ? std::nullopt : std::optional<Location>(known->second);
  const calendar::YearMonth month = item.date.Month();
  const notes::FileResult read = notes::LoadMonthNotes(*store_, data_, month);
  if (!read.ok) {
    return Failed("the notes cannot be read from " + read.fileName + ": " + read.error +
                  "; nothing was written there");
  }
  const int day = item.date.day;
  // Its old slot first, when it is in this month: it may take the same one again.
  if (old && old->kind == Kind::Note && old->date.Month() == month &&
      notes::TextOfSlot(*store_, old->date.day, old->hour, old->slot).filled) {
    notes::ClearSlot(*store_, old->date.day, old->hour, old->slot);
    notes::MarkNotesChanged(*store_, month);
  }
  // The import's way: the same words in the hour already, else its own
  // time, else the next free slot of the hour. A note another entry of the
  // server holds is never taken over.
  const int firstSlot = item.hour * notes::kSlotsPerHour + item.minute / 5;
  const int lastSlot = item.hour * notes::kSlotsPerHour + notes::kSlotsPerHour - 1;
  int freeSlot = -1;
  int sameSlot = -1;
  for (int s = firstSlot; s <= lastSlot && sameSlot < 0; ++s) {
    const int hour = s / notes::kSlotsPerHour;
    const int slot = s % notes::kSlotsPerHour;
    const notes::FiledText there = notes::TextOfSlot(*store_, day, hour, slot);
    if (!there.HasNote()) {
      if (freeSlot < 0) freeSlot = s;
      continue;
    }
    const auto owner = noteOwner_.find(SlotKey{item.date, hour, slot});
    const bool ownerFromServer = owner != noteOwner_.end() && owner->second != uid &&
                                 where_.count(owner->second) && where_[owner->second].placed;
    if (!ownerFromServer && notes::SplitScheduleLine(there.note).note == item.note) sameSlot = s;
  }
  Location now{Kind::Note, item.date, 0, 0, 0, false};
  if (sameSlot >= 0) {
    now.hour = sameSlot / notes::kSlotsPerHour;
    now.slot = sameSlot % notes::kSlotsPerHour;
    const notes::SlotTime time = notes::SlotOfTime(notes::TextOfSlot(*store_, day, now.hour, now.slot).note);
    now.minute = time.valid && time.hour == now.hour ? time.minute : now.slot * 5;
  } else if (freeSlot >= 0) {
    now.hour = freeSlot / notes::kSlotsPerHour;
    now.slot = freeSlot % notes::kSlotsPerHour;
    now.minute = freeSlot == firstSlot ? item.minute : now.slot * 5;
    const notes::StoreResult stored =
        notes::FileNote(*store_, item.date, notes::TimeText(now.hour, now.minute), item.note);
    if (stored != notes::StoreResult::Stored) {
      return NoRoom(NoteName(item.date, item.hour, item.minute, item.note) +
                    " cannot be filed: the month holds as many notes as it can; nothing was written");
    }
  } else {
    return NoRoom(NoteName(item.date, item.hour, item.minute, item.note) +
                  " cannot be filed: every time of its hour holds a note. Free one and sync "
                  "again; nothing was written for it");
  }
  if (notes::NotesChanged(*store_)) {
    const notes::FileResult saved = notes::SaveMonthNotes(*store_, data_);
    if (!saved.ok) return Failed("the notes cannot be saved to " + saved.fileName + ": " + saved.error);
    ++writes_;
  }
  const SlotKey key{item.date, now.hour, now.slot};
  // Whoever held the slot with the same words gives it up to this entry.
  if (const auto owner = noteOwner_.find(key); owner != noteOwner_.end() && owner->second != uid) {
    forget(owner->second);
  }
  if (std::string error = clearOld(uid, old, now); !error.empty()) return Failed(error);
  forget(uid);
  const bool ownName = uid == ical::NoteUid(item.date, now.hour, now.minute) &&
                       now.hour == item.hour && now.minute == item.minute;
  now.placed = !ownName;
  where_[uid] = now;
  noteOwner_[key] = uid;
  if (!ownName) {
    places_.notes[uid] = NotePlace{item.date, now.hour, now.minute, item.hour, item.minute};
  }
  if (std::string error = savePlaces(); !error.empty()) return Failed(error);
  return LocalPut{{}, NoteItemText(uid, item.date, now.hour, now.minute, item.note, minuteStep_)};
}

LocalPut FilesLocalSide::putDay(const std::string& uid, const IncomingItem& item) {
  const auto known = where_.find(uid);
  const std::optional<Location> old =
      known == where_.end() ? std::nullopt : std::optional<Location>(known->second);
  const std::string path = diary::MakeDiaryFileName(data_, item.date);
  const diary::DiaryLoad load = diary::LoadDiaryText(path, *block_);
  if (load.status == diary::DiaryReadStatus::Failed) return Failed(load.error + "; nothing was written there");
  if (load.shortened) {
    return Failed("the diary of " + calendar::IsoText(item.date) + " (" + path +
                  ") holds more than the diary shows; it is not written over");
  }
  const std::string existing = storage::FileTextToUtf8(diary::DiaryText(*block_));
  const auto owner = dayOwner_.find(item.date);
  const bool another = !existing.empty() && (owner == dayOwner_.end() || owner->second != uid);
  std::string text = item.dayText;
  bool owns = true;
  if (another) {
    const bool ownerFromServer = owner == dayOwner_.end() ||
                                 (where_.count(owner->second) && where_[owner->second].placed);
    if (existing == item.dayText && !ownerFromServer) {
      forget(owner->second);  // the same words under another UID: this entry takes the day
    } else {
      // The day is another entry's: this one's words join it, as the import
      // adds a journal entry to a day, and the entry of its own goes.
      owns = false;
      text = existing.find(item.dayText) == std::string::npos ? existing + "\r\n\r\n" + item.dayText
                                                                : existing;
    }
  }
  if (text != existing) {
    const std::string bytes = storage::Utf8ToFileText(text);
    if (bytes.size() > static_cast<std::size_t>(diary::kLongestDiaryText)) {
      return Failed("the diary entry of " + calendar::IsoText(item.date) +
                    " from the server is longer than a diary day holds; nothing was written for it");
    }
    const diary::DiarySave saved = diary::SaveDiaryText(path, bytes);
    if (!saved.ok) return Failed(saved.error);
    ++writes_;
  }
  const Location now{Kind::Day, item.date, 0, 0, 0, uid != ical::DiaryUid(item.date)};
  if (std::string error = clearOld(uid, old, owns ? std::optional<Location>(now) : std::nullopt);
      !error.empty()) {
    return Failed(error);
  }
  forget(uid);
  if (owns) {
    where_[uid] = now;
    dayOwner_[item.date] = uid;
    if (now.placed) places_.days[uid] = item.date;
  }
  if (std::string error = savePlaces(); !error.empty()) return Failed(error);
  // Joined to another day's entry, it has no item of its own any more: the
  // next sync sees it gone here.
  return LocalPut{{}, owns ? DayItemText(uid, item.date, text) : std::string()};
}

LocalPut FilesLocalSide::putSeries(const std::string& uid, const IncomingItem& item) {
  const auto known = where_.find(uid);
  const std::optional<Location> old =
      known == where_.end() ? std::nullopt : std::optional<Location>(known->second);
  notes::EventsStore events;
  if (const notes::EventsResult read = notes::LoadEvents(events, data_); !read.ok) {
    return Failed(read.error);
  }
  RemoveEntries(events.calendar.get(), uid);
  icalcomponent* source = item.calendar.get();
  for (icalcomponent* c = icalcomponent_get_first_component(source, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(source, ICAL_ANY_COMPONENT)) {
    const icalcomponent_kind kind = icalcomponent_isa(c);
    if (kind == ICAL_VTIMEZONE_COMPONENT) {
      icalproperty* tzid = icalcomponent_get_first_property(c, ICAL_TZID_PROPERTY);
      const char* name = tzid ? icalproperty_get_tzid(tzid) : nullptr;
      if (name == nullptr || HoldsZone(events.calendar.get(), name)) continue;
    } else if (kind != ICAL_VEVENT_COMPONENT && kind != ICAL_VTODO_COMPONENT &&
               kind != ICAL_VJOURNAL_COMPONENT) {
      continue;
    }
    icalcomponent_add_component(events.calendar.get(), icalcomponent_new_clone(c));
  }
  events.MarkChanged();
  if (const notes::EventsResult saved = notes::SaveEvents(events, data_); !saved.ok) {
    return Failed(saved.error);
  }
  ++writes_;
  const Location now = SeriesLocation();
  if (std::string error = clearOld(uid, old, now); !error.empty()) return Failed(error);
  forget(uid);
  where_[uid] = now;
  if (std::string error = savePlaces(); !error.empty()) return Failed(error);
  // As items() will read it: from the file as written.
  notes::EventsStore written;
  if (const notes::EventsResult read = notes::LoadEvents(written, data_); !read.ok) {
    return Failed(read.error);
  }
  return LocalPut{{}, SeriesItemText(written.calendar.get(), uid)};
}

std::string FilesLocalSide::clearOld(const std::string& uid, const std::optional<Location>& old,
                                     const std::optional<Location>& now) {
  if (!old) return {};
  switch (old->kind) {
    case Kind::Note:
      // putNote emptied a slot of the month it filed into with that save.
      if (now && now->kind == Kind::Note && now->date.Month() == old->date.Month()) return {};
      return clearNote(*old);
    case Kind::Day:
      if (now && now->kind == Kind::Day && now->date == old->date) return {};
      return clearDay(*old);
    case Kind::Series:
      if (now && now->kind == Kind::Series) return {};
      return clearSeries(uid);
  }
  return {};
}

std::string FilesLocalSide::clearNote(const Location& at) {
  const notes::FileResult read = notes::LoadMonthNotes(*store_, data_, at.date.Month());
  if (!read.ok) return "the notes cannot be read from " + read.fileName + ": " + read.error;
  if (!notes::TextOfSlot(*store_, at.date.day, at.hour, at.slot).filled) return {};
  notes::ClearSlot(*store_, at.date.day, at.hour, at.slot);
  notes::MarkNotesChanged(*store_, at.date.Month());
  const notes::FileResult saved = notes::SaveMonthNotes(*store_, data_);
  if (!saved.ok) return "the notes cannot be saved to " + saved.fileName + ": " + saved.error;
  ++writes_;
  return {};
}

std::string FilesLocalSide::clearDay(const Location& at) {
  const std::string path = diary::MakeDiaryFileName(data_, at.date);
  const diary::DiaryLoad load = diary::LoadDiaryText(path, *block_);
  if (load.status == diary::DiaryReadStatus::Failed) return load.error;
  if (load.status == diary::DiaryReadStatus::Missing) return {};
  if (load.shortened) {
    return "the diary of " + calendar::IsoText(at.date) + " (" + path +
           ") holds more than the diary shows; it is not removed";
  }
  const diary::DiarySave saved = diary::SaveDiaryText(path, std::string_view());
  if (!saved.ok) return saved.error;
  ++writes_;
  return {};
}

std::string FilesLocalSide::clearSeries(const std::string& uid) {
  notes::EventsStore events;
  if (const notes::EventsResult read = notes::LoadEvents(events, data_); !read.ok) return read.error;
  RemoveEntries(events.calendar.get(), uid);
  events.MarkChanged();
  if (const notes::EventsResult saved = notes::SaveEvents(events, data_); !saved.ok) return saved.error;
  ++writes_;
  return {};
}

std::string FilesLocalSide::remove(const std::string& uid) {
  if (!indexed_) {
    std::string error;
    if (!index(nullptr, error)) return error;
  }
  const auto known = where_.find(uid);
  if (known == where_.end()) return {};
  const Location at = known->second;
  std::string error;
  switch (at.kind) {
    case Kind::Note: error = clearNote(at); break;
    case Kind::Day: error = clearDay(at); break;
    case Kind::Series: error = clearSeries(uid); break;
  }
  if (!error.empty()) return error;
  forget(uid);
  return savePlaces();
}

std::string FilesLocalSide::savePlaces() {
  if (placesOnDisk_ && *placesOnDisk_ == places_) return {};
  const storage::Status saved = SavePlaces(placesPath_, places_);
  if (!saved.ok()) {
    return "the places of the notes taken from the server cannot be saved: " +
           storage::Describe(*saved.failure);
  }
  ++writes_;
  placesOnDisk_ = places_;
  return {};
}

void FilesLocalSide::conflict(const ConflictItem& item) { conflicts_.push_back(item); }

bool FilesLocalSide::sameAsLocal(const std::string& localText, const std::string& serverText) const {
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

std::string FilesLocalSide::textForServer(const std::string& localText, const std::string& serverText) const {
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

PreparedSync PrepareFilesSync(const std::string& statePath, const std::string& placesPath) {
  PreparedSync prepared;
  const LoadedPlaces places = LoadPlaces(placesPath);
  if (places.status == PlacesLoad::Read) return prepared;
  if (places.status == PlacesLoad::Failed) {
    prepared.error = "the places of the notes taken from the server cannot be read from " +
                     placesPath + ": " + places.problem;
    return prepared;
  }
  std::string bytes;
  const storage::FileRead state = storage::ReadWholeFile(statePath, bytes);
  if (state.status != storage::ReadStatus::Missing) {
    // Without the places, notes from the server would come under new UIDs
    // and their old ones would look deleted: the state cannot be trusted.
    if (const storage::Status removed = storage::RemoveFile(statePath); !removed.ok()) {
      prepared.error = "the sync state cannot be reset: " + storage::Describe(*removed.failure);
      return prepared;
    }
    prepared.notice = places.status == PlacesLoad::Damaged
                          ? "the places of the notes taken from the server were damaged (" +
                                places.problem + "): both sides are matched again by UID"
                          : "the places of the notes taken from the server were missing: both "
                            "sides are matched again by UID";
  }
  if (const storage::Status saved = SavePlaces(placesPath, Places{}); !saved.ok()) {
    prepared.error = "the places of the notes taken from the server cannot be saved: " +
                     storage::Describe(*saved.failure);
  }
  return prepared;
}

}  // namespace calsync
