#include "ical/uids.h"
#include "notes/month_notes_file.h"
#include "notes/note_placing.h"
#include "notes/note_time.h"
#include "notes/note_walk.h"
#include "sync/files_local_side.h"

// The local side's notes: the server's note filed in its hour as the
// import files one, and a note taken out of its slot.
namespace calsync {
namespace {

std::string NoteName(const calendar::Date& date, int hour, int minute, const std::string& note) {
  return "the note \"" + note + "\" of " + calendar::IsoText(date) + " at " +
         notes::TimeText(hour, minute);
}

}  // namespace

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
  // Its old slot first, when it is in this month: it may take the same one again.
  if (old && old->kind == Kind::Note && old->date.Month() == month &&
      notes::TextOfSlot(*store_, old->date.day, old->hour, old->slot).filled) {
    notes::ClearSlot(*store_, old->date.day, old->hour, old->slot);
    notes::MarkNotesChanged(*store_, month);
  }
  // The import's placing: the same words in the hour already, else its own
  // time, else the next free slot of the hour. A note another entry of the
  // server holds is never taken over.
  const notes::SameWordsCount notAnotherServers = [&](int hour, int slot) {
    const auto owner = noteOwner_.find(SlotKey{item.date, hour, slot});
    return owner == noteOwner_.end() || owner->second == uid || !where_.count(owner->second) ||
           !where_[owner->second].placed;
  };
  const notes::PlacedNote place = notes::PlaceNote(
      *store_, item.date, notes::TimeOfDay{item.hour, item.minute}, item.note, notAnotherServers);
  switch (place.placing) {
    case notes::Placing::Filed:
    case notes::Placing::AlreadyThere:
      break;
    case notes::Placing::StoreFull:
      return NoRoom(
          NoteName(item.date, item.hour, item.minute, item.note) +
          " cannot be filed: the month holds as many notes as it can; nothing was written");
    case notes::Placing::Full:
      return NoRoom(NoteName(item.date, item.hour, item.minute, item.note) +
                    " cannot be filed: every time of its hour holds a note. Free one and sync "
                    "again; nothing was written for it");
  }
  if (notes::NotesChanged(*store_)) {
    const notes::FileResult saved = notes::SaveMonthNotes(*store_, data_);
    if (!saved.ok)
      return Failed("the notes cannot be saved to " + saved.fileName + ": " + saved.error);
    ++writes_;
  }
  return noteFiled(uid, item, old,
                   Location{Kind::Note, item.date, place.hour, place.slot, place.minute, false});
}

LocalPut FilesLocalSide::noteFiled(const std::string& uid, const IncomingItem& item,
                                   const std::optional<Location>& old, Location now) {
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

}  // namespace calsync
