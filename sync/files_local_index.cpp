#include "calendar/other_calendars.h"
#include "diary/diary_buffers.h"
#include "diary/diary_file_name.h"
#include "diary/diary_text.h"
#include "ical/uids.h"
#include "notes/clipboard_rules.h"
#include "notes/events_file.h"
#include "notes/month_notes_file.h"
#include "notes/note_walk.h"
#include "storage/data_files.h"
#include "storage/text_encoding.h"
#include "sync/files_local_side.h"

// The local side's index: every note, diary day and series of the data
// files with its UID (the places file's, else the one the export gives).
namespace calsync {

// What the data files hold, before each item has its UID.
struct FilesLocalSide::Found {
  struct Note {
    Location at;
    std::string note;  // its words, as a note part
  };
  notes::EventsStore events;
  std::set<std::string> taken;  // UIDs given out, the series' first
  std::map<SlotKey, Note> notes;
  std::map<calendar::Date, std::string> days;  // UTF-8
};

// Reads every file, gives each note, day and series its UID and, when
// items is set, its text. Nothing is written.
bool FilesLocalSide::index(std::map<std::string, std::string>* items, std::string& error) {
  indexed_ = false;
  where_.clear();
  noteOwner_.clear();
  dayOwner_.clear();
  datesLeftOut_ = 0;
  Places saved;
  if (!readPlaces(saved, error)) return false;
  Found found;
  const storage::DataFiles files = storage::ListDataFiles(data_);
  if (!readSeries(found, error) || !readNotes(files.months, found, error) ||
      !readDays(files.days, found, error)) {
    return false;
  }
  // First the identities the places file keeps, then the ones slots and days give.
  places_ = Places{};
  keepPlaced(saved, found);
  nameTheRest(found);
  if (items != nullptr) itemTexts(found, *items);
  indexed_ = true;
  return true;
}

bool FilesLocalSide::readPlaces(Places& saved, std::string& error) {
  const LoadedPlaces loaded = LoadPlaces(placesPath_);
  if (loaded.status == PlacesLoad::Failed) {
    error = "the places of the notes taken from the server cannot be read from " + placesPath_ +
            ": " + loaded.problem;
    return false;
  }
  saved = loaded.places;
  placesOnDisk_.reset();
  if (loaded.status == PlacesLoad::Read) placesOnDisk_ = saved;
  return true;
}

bool FilesLocalSide::readSeries(Found& found, std::string& error) {
  const notes::EventsResult read = notes::LoadEvents(found.events, data_);
  if (!read.ok) {
    error = read.error;
    return false;
  }
  // One without a UID cannot be synced.
  for (icalcomponent* entry : ComponentsOf(found.events.calendar.get())) {
    const char* uid = icalcomponent_get_uid(entry);
    if (uid != nullptr && *uid != '\0') found.taken.insert(uid);
  }
  for (const std::string& uid : found.taken) where_[uid] = SeriesLocation();
  return true;
}

bool FilesLocalSide::readNotes(const std::vector<calendar::YearMonth>& months, Found& found,
                               std::string& error) {
  for (const calendar::YearMonth& month : months) {
    const notes::FileResult read = notes::LoadMonthNotes(*store_, data_, month);
    if (!read.ok) {
      error = "the notes cannot be read from " + read.fileName + ": " + read.error;
      return false;
    }
    notes::ForEachNote(*store_, 1, month.Days(), [&](const notes::FiledText& filed) {
      const calendar::Date date{month.year, month.month, filed.day};
      if (!calendar::OthersHave(date)) {
        ++datesLeftOut_;
        return;
      }
      const Location at{Kind::Note, date, filed.hour, filed.slot, filed.Time().minute, false};
      found.notes[SlotKey{date, filed.hour, filed.slot}] =
          Found::Note{at, notes::NotePartOfLine(filed.note)};
    });
  }
  return true;
}

bool FilesLocalSide::readDays(const std::vector<calendar::Date>& days, Found& found,
                              std::string& error) {
  for (const calendar::Date& date : days) {
    const diary::DiaryLoad load =
        diary::LoadDiaryText(diary::MakeDiaryFileName(data_, date), *block_);
    if (load.status == diary::DiaryReadStatus::Failed) {
      error = load.error;
      return false;
    }
    if (load.status == diary::DiaryReadStatus::Missing) continue;
    std::string text = storage::FileTextToUtf8(diary::DiaryText(*block_));
    if (text.empty()) continue;
    if (!calendar::OthersHave(date)) {
      ++datesLeftOut_;
      continue;
    }
    found.days[date] = std::move(text);
  }
  return true;
}

// The notes and days the places file names keep the server's UIDs.
void FilesLocalSide::keepPlaced(const Places& saved, Found& found) {
  for (const auto& [uid, place] : saved.notes) {
    const SlotKey key{place.date, place.hour, place.minute / 5};
    const auto note = found.notes.find(key);
    if (note == found.notes.end() || found.taken.count(uid) || noteOwner_.count(key)) continue;
    Location at = note->second.at;
    at.placed = true;
    where_[uid] = at;
    noteOwner_[key] = uid;
    found.taken.insert(uid);
    places_.notes[uid] = place;
  }
  for (const auto& [uid, date] : saved.days) {
    if (!found.days.count(date) || found.taken.count(uid) || dayOwner_.count(date)) continue;
    where_[uid] = Location{Kind::Day, date, 0, 0, 0, true};
    dayOwner_[date] = uid;
    found.taken.insert(uid);
    places_.days[uid] = date;
  }
}

// The other notes and days take the UIDs the export gives them, or one
// beside it where that is taken.
void FilesLocalSide::nameTheRest(Found& found) {
  auto freeUid = [&found](const std::string& base) {
    std::string uid = base;
    for (int n = 2; found.taken.count(uid); ++n) uid = AlternateUid(base, n);
    found.taken.insert(uid);
    return uid;
  };
  for (const auto& [key, note] : found.notes) {
    if (noteOwner_.count(key)) continue;
    const std::string uid = freeUid(ical::NoteUid(note.at.date, note.at.hour, note.at.minute));
    where_[uid] = note.at;
    noteOwner_[key] = uid;
  }
  for (const auto& [date, text] : found.days) {
    if (dayOwner_.count(date)) continue;
    const std::string uid = freeUid(ical::DiaryUid(date));
    where_[uid] = Location{Kind::Day, date};
    dayOwner_[date] = uid;
  }
}

void FilesLocalSide::itemTexts(Found& found, std::map<std::string, std::string>& items) const {
  for (const auto& [uid, at] : where_) {
    switch (at.kind) {
      case Kind::Series:
        items[uid] = SeriesItemText(found.events.calendar.get(), uid);
        break;
      case Kind::Note:
        items[uid] =
            NoteItemText(uid, at.date, at.hour, at.minute,
                         found.notes[SlotKey{at.date, at.hour, at.slot}].note, minuteStep_);
        break;
      case Kind::Day:
        items[uid] = DayItemText(uid, at.date, found.days[at.date]);
        break;
    }
  }
}

}  // namespace calsync
