/*
 * Loads the events file into the store and saves it back, merging when the file has changed in
 * between. The store remembers the file by its stamp and its text: the stamp shows whether
 * somebody else wrote it, and the text is the base that tells their changes from the store's.
 * LoadEvents sets both, and SaveEvents renews them after a finished write. A file that is there
 * but cannot be taken marks the store unreadable, and a save then has to read the file
 * successfully, or find it gone, before it writes.
 */
#include "notes/events_file.h"

#include <sys/stat.h>

#include <optional>

#include "notes/events_limits.h"
#include "notes/events_text.h"
#include "storage/atomic_write.h"
#include "storage/data_directory.h"
#include "storage/whole_file.h"

namespace notes {

namespace {

// The file now: its calendar, or why it cannot be taken.
struct FileNow {
  storage::ReadStatus status = storage::ReadStatus::Missing;
  ical::Component calendar;  // on Read
  std::string text;        // on Read: as read
  storage::FileStamp stamp;
  std::optional<storage::Failure> failure;
  std::string error;  // on Failed, naming the file
};

std::string Damaged(const std::string& path, const std::string& why) {
  return "The file of repeating and all-day notes, " + path + ", cannot be used: " + why +
         ". It is left as it is and not saved over; the notes of the months and the diary "
         "are not affected.";
}

// Tells a missing file, which is no error, from one that is there but cannot be taken. The
// calendar is filled in only when everything succeeded.
FileNow ReadEventsFile(const std::string& path) {
  FileNow now;
  struct stat info {};
  // Asks for the size first, so that an oversized file is not read into memory at all.
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > kMaxEventsFileBytes) {
    now.status = storage::ReadStatus::Failed;
    // The refused file is stamped too, so EventsFileChanged can later notice that it was replaced.
    now.stamp = storage::StampOf(info);
    now.error = Damaged(path, "it is larger than 10 MB");
    return now;
  }
  const storage::FileRead read = storage::ReadWholeFile(path, now.text);
  now.stamp = read.stamp;
  now.status = read.status;
  if (read.status == storage::ReadStatus::Missing) return now;
  if (read.status == storage::ReadStatus::Failed) {
    now.failure = read.failure;
    now.error = Damaged(path, read.failure ? storage::Describe(*read.failure) : "it cannot be read");
    return now;
  }
  // Checked again on what was really read: the file may have grown since its size was asked for.
  if (static_cast<std::int64_t>(now.text.size()) > kMaxEventsFileBytes) {
    now.status = storage::ReadStatus::Failed;
    now.error = Damaged(path, "it is larger than 10 MB");
    return now;
  }
  ParsedEvents parsed = ParseEventsText(now.text);
  if (!parsed.ok()) {
    now.status = storage::ReadStatus::Failed;
    now.error = Damaged(path, parsed.error);
    return now;
  }
  now.calendar = std::move(parsed.calendar);
  return now;
}

EventsResult Failed(const std::string& path, std::string error) {
  EventsResult result;
  result.ok = false;
  result.fileName = path;
  result.error = std::move(error);
  return result;
}

// Takes in what was saved to the file since the store read it, merged with
// the store's changes (ask settles a note changed on both sides). A result
// when the save ends here: the file cannot be read, or it was mended
// meanwhile and nothing was typed since, so it is simply taken.
std::optional<EventsResult> TakeInTheirs(EventsStore& store, const std::string& path,
                                         const EventConflictQuestion& ask, EventsResult& result) {
  ical::Component base;  // null: nothing was read, every note of the file is theirs
  // An unreadable store has no text to compare with, so its base stays null.
  if (!store.unreadable && !store.baseText.empty()) {
    ParsedEvents parsed = ParseEventsText(store.baseText);
    base = std::move(parsed.calendar);
  }
  FileNow now = ReadEventsFile(path);
  // The store has not been touched up to here, so its unsaved edits survive the failure.
  if (now.status == storage::ReadStatus::Failed) {
    EventsResult failed = Failed(path, now.error);
    failed.failure = now.failure;
    // True only if the store was unreadable before this save; a file that was good when last read
    // and is bad now is news to the user.
    failed.alreadyTold = store.unreadable;
    return failed;
  }
  // SaveEvents gets here without changes only for an unreadable store, so there are no edits to
  // lose by replacing its calendar.
  if (!store.changed && now.status == storage::ReadStatus::Read) {
    // Mended meanwhile, and nothing typed since: simply take it.
    store.calendar = std::move(now.calendar);
    store.baseText = std::move(now.text);
    store.stamp = now.stamp;
    store.unreadable = false;
    ++store.generation;
    return result;
  }
  // A file that is missing now gives a null calendar for their side.
  ical::Component theirs =
      now.status == storage::ReadStatus::Read ? std::move(now.calendar) : ical::Component();
  // The stamp and baseText stay as they were until the write succeeds. If it fails, the next save
  // of these changes finds the stamps still different and merges again from the same base.
  store.calendar = MergeEvents(store.calendar.get(), base.get(), theirs.get(), ask, result.merge);
  store.unreadable = false;
  ++store.generation;
  // No result means the save goes on and writes the merged calendar.
  return std::nullopt;
}

// Writes text, the store's calendar, atomically in place of the file.
EventsResult WriteEvents(EventsStore& store, const std::string& dataDirectory,
                         const std::string& text, const EventsResult& result) {
  const std::string& path = result.fileName;
  if (const storage::Status made = storage::EnsureDirectory(dataDirectory); !made.ok()) {
    EventsResult failed = Failed(path, "The repeating and all-day notes could not be saved: " +
                                           storage::Describe(*made.failure));
    failed.failure = made.failure;
    return failed;
  }
  const storage::FileWrite write = storage::WriteFileAtomically(path, text);
  if (!write.ok()) {
    EventsResult failed = Failed(path, "The repeating and all-day notes could not be saved: " +
                                           storage::Describe(*write.failure));
    failed.failure = write.failure;
    // The merge is already in the store although the write failed, so its counts are still
    // reported.
    failed.merge = result.merge;
    return failed;
  }
  // These three change together and only after a finished write; a failed one leaves them alone.
  // Text and stamp must describe the same file, or the next merge would start from a wrong base.
  store.stamp = write.stamp;
  store.baseText = text;
  store.changed = false;
  return result;
}

}  // namespace

std::string EventsFileName(const std::string& dataDirectory) {
  return storage::PathIn(dataDirectory, kEventsFileBareName);
}

EventsStore::EventsStore() : calendar(NewEventsCalendar()) {}

void EventsStore::MarkChanged() {
  changed = true;
  ++generation;
}

// Replaces whatever the store held, unsaved edits included. A missing file gives an ok result and
// an empty calendar; a failed read gives the same empty calendar but marks the store unreadable.
EventsResult LoadEvents(EventsStore& store, const std::string& dataDirectory) {
  const std::string path = EventsFileName(dataDirectory);
  FileNow now = ReadEventsFile(path);
  store.changed = false;
  // Raised even when the read fails, since the calendar is replaced in either case and walks of
  // the old one no longer fit.
  ++store.generation;
  store.stamp = now.stamp;
  store.unreadable = now.status == storage::ReadStatus::Failed;
  if (now.status != storage::ReadStatus::Read) {
    store.calendar = NewEventsCalendar();
    store.baseText.clear();
    if (!store.unreadable) return EventsResult{true, path, {}, {}, false, {}};
    EventsResult result = Failed(path, now.error);
    result.failure = now.failure;
    return result;
  }
  store.calendar = std::move(now.calendar);
  store.baseText = std::move(now.text);
  return EventsResult{true, path, {}, {}, false, {}};
}

// Compares stamps without reading the file. The store's own saves do not count as a change,
// because WriteEvents takes over the new stamp.
bool EventsFileChanged(const EventsStore& store, const std::string& dataDirectory) {
  return !(storage::StampOfPath(EventsFileName(dataDirectory)) == store.stamp);
}

EventsResult SaveEvents(EventsStore& store, const std::string& dataDirectory,
                        const EventConflictQuestion& ask) {
  const std::string path = EventsFileName(dataDirectory);
  EventsResult result;
  result.fileName = path;
  // An unreadable store goes on even without edits, to see whether the file can be taken by now.
  if (!store.changed && !store.unreadable) return result;
  if (store.unreadable || !(storage::StampOfPath(path) == store.stamp)) {
    // Comes before the limits below, because the merge can bring in notes from the file. Their
    // result ends the save: the file failed again, or it was simply taken.
    if (std::optional<EventsResult> ended = TakeInTheirs(store, path, ask, result)) return *ended;
  }
  // More than it would read back would leave a file it refuses.
  if (CountComponents(store.calendar.get()) > kMaxEventsComponents) {
    return Failed(path, "The repeating and all-day notes would take more than " +
                            std::to_string(kMaxEventsComponents) + " entries in " + path +
                            ". Nothing was saved; remove some of them.");
  }
  const std::string text = EventsText(store.calendar.get());
  // The same bound as in ReadEventsFile: a text of exactly the limit is written and can be read
  // back, one byte more is refused.
  if (static_cast<std::int64_t>(text.size()) > kMaxEventsFileBytes) {
    return Failed(path, "The repeating and all-day notes would take more than 10 MB in " + path +
                            ". Nothing was saved; remove some of them.");
  }
  return WriteEvents(store, dataDirectory, text, result);
}

}  // namespace notes
