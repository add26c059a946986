/*
 * Routes each server entry to the code for its kind and keeps the in-memory index, the data files
 * and the places file in step. A put or remove first needs the index, built on demand if items()
 * has not run. A put then writes the new content, takes away what the UID held elsewhere, updates
 * the index and saves the places last. Expected errors travel back as text, with an empty string
 * meaning success.
 */
#include "sync/files_local_side.h"

#include "diary/diary_buffers.h"
#include "notes/notes_store.h"

// The local side over the data files: the server's items put, removed and
// asked about, each kind by its own part (files_local_notes, _days,
// _series, _index, _compare), and the places file kept.
namespace calsync {

// Can also follow a write: when a note is saved but the places file is not, the caller gets this
// error although the month file has changed.
LocalPut FilesLocalSide::Failed(std::string error) {
  return LocalPut{std::move(error), {}, false};
}
LocalPut FilesLocalSide::NoRoom(std::string error) {
  return LocalPut{std::move(error), {}, true};
}

FilesLocalSide::FilesLocalSide(std::string dataDirectory, std::string placesPath, int minuteStep)
    : data_(std::move(dataDirectory)),
      placesPath_(std::move(placesPath)),
      minuteStep_(minuteStep),
      store_(std::make_unique<notes::NotesStore>()),
      block_(std::make_unique<diary::DiaryTextBlock>()) {}

// Defined here because the header only forward-declares the two buffer types, and unique_ptr needs
// them complete to delete them.
FilesLocalSide::~FilesLocalSide() = default;

// Rebuilds the index on every call. Texts are filled in only after every file was read, so a
// failure leaves the map empty.
bool FilesLocalSide::items(std::map<std::string, std::string>& items, std::string& error) {
  items.clear();
  return index(&items, error);
}

// Changes memory only; savePlaces() writes the result. A slot or day is released only if this UID
// still owns it, so another entry's claim stays.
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
  // The index is keyed by UID, so a mismatch would file the content under the wrong identity.
  if (item.uid != uid) return Failed("the server's entry " + uid + " holds another UID");
  switch (item.kind) {
    case ItemKind::Note: return putNote(uid, item);
    case ItemKind::Day: return putDay(uid, item);
    case ItemKind::Series: return putSeries(uid, item);
  }
  return Failed("unknown entry");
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
    case Kind::Note:
      error = clearNote(at);
      break;
    case Kind::Day:
      error = clearDay(at);
      break;
    case Kind::Series:
      error = clearSeries(uid);
      break;
  }
  // The UID stays indexed when clearing fails, so a later remove can find it again.
  if (!error.empty()) return error;
  forget(uid);
  return savePlaces();
}

// Example: a note moved from 3 May to 9 May needs nothing more here, but one moved to 2 June still
// has its May slot, because putNote loaded June alone.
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

std::string FilesLocalSide::savePlaces() {
  if (placesOnDisk_ && *placesOnDisk_ == places_) return {};
  const storage::Status saved = SavePlaces(placesPath_, places_);
  if (!saved.ok()) {
    return "the places of the notes taken from the server cannot be saved: " +
           storage::Describe(*saved.failure);
  }
  ++writes_;
  // Set only after a successful save, so a failed one is tried again at the next call.
  placesOnDisk_ = places_;
  return {};
}

void FilesLocalSide::conflict(const ConflictItem& item) { conflicts_.push_back(item); }

}  // namespace calsync
