#include "notes/month_notes_file.h"

#include <sys/stat.h>

#include <memory>

#include "notes/month_notes_records.h"
#include "storage/atomic_write.h"
#include "storage/data_directory.h"
#include "storage/data_file_names.h"
#include "storage/whole_file.h"

namespace notes {

namespace {

FileResult Failed(const std::string& fileName, const storage::Failure& failure,
                  const std::string& more = {}) {
  FileResult result;
  result.ok = false;
  result.fileName = fileName;
  result.failure = failure;
  result.error = storage::Describe(failure) + more;
  return result;
}

constexpr const char* kLeftAsItIs = "; the file is left as it is and not saved over";

// Files the notes of a month that could not be read at load under the ones
// typed since; a failure while its file still cannot be read.
std::optional<storage::Failure> TakeInUnreadMonth(NotesStore& store, const std::string& fileName) {
  std::string bytes;
  const storage::FileRead read = storage::ReadWholeFile(fileName, bytes);
  if (read.status == storage::ReadStatus::Failed) return read.failure;
  if (read.status == storage::ReadStatus::Read) {
    ReadMonthNotesRecords(store, bytes, RecordMerge::KeepFilledSlots);
  }
  store.unreadableMonth.reset();
  return std::nullopt;
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Reads the file another program changed and merges it into the store.
std::optional<storage::Failure> MergeChangedFile(NotesStore& store,
                                                 const std::string& dataDirectory,
                                                 const std::string& fileName,
                                                 const ConflictQuestion& ask, MergeCount& count) {
  std::string bytes;
  const storage::FileRead read = storage::ReadWholeFile(fileName, bytes);
  if (read.status == storage::ReadStatus::Failed) return read.failure;
  // A data directory that is gone as a whole (an unmounted or moved folder)
  // says nothing about the notes: they are written as they are here.
  if (read.status == storage::ReadStatus::Missing && !IsDirectory(dataDirectory)) {
    return std::nullopt;
  }
  // Two stores for the merge: rare, so taken from the heap only then.
  auto base = std::make_unique<NotesStore>();
  auto theirs = std::make_unique<NotesStore>();
  EmptyNotes(*base);
  EmptyNotes(*theirs);
  ReadMonthNotesRecords(*base, store.base.records);
  ReadMonthNotesRecords(*theirs, bytes);
  count = MergeMonthNotes(store, *base, *theirs, ask);
  // The store is now the user's changes over the file as it is: that file is
  // the base from here on, so a retried save does not ask again.
  store.base.stamp = read.stamp;
  store.base.records = std::move(bytes);
  return std::nullopt;
}

}  // namespace

std::string MonthNotesFileName(const std::string& dataDirectory, const calendar::YearMonth& month) {
  return storage::PathIn(dataDirectory, storage::MonthFileBareName(month));
}

FileResult LoadMonthNotes(NotesStore& store, const std::string& dataDirectory,
                          const calendar::YearMonth& month) {
  EmptyNotes(store);
  const std::string fileName = MonthNotesFileName(dataDirectory, month);
  if (store.unreadableMonth == month) store.unreadableMonth.reset();
  store.base = MonthFileBase{};
  std::string bytes;
  const storage::FileRead read = storage::ReadWholeFile(fileName, bytes);
  if (read.status == storage::ReadStatus::Failed) {
    store.unreadableMonth = month;
    return Failed(fileName, *read.failure);
  }
  store.base.month = month;
  if (read.status == storage::ReadStatus::Read) {
    if (bytes.empty()) {
      // A month whose notes were all removed. Should it stay (no right to
      // remove it), its stamp is the base, so it does not count as changed.
      if (!storage::RemoveFile(fileName).ok()) store.base.stamp = read.stamp;
    } else {
      ReadMonthNotesRecords(store, bytes);
      store.base.stamp = read.stamp;
      store.base.records = std::move(bytes);
    }
  }
  FileResult result;
  result.fileName = fileName;
  return result;
}

FileResult ReadMonthNotes(NotesStore& store, const std::string& dataDirectory,
                          const calendar::YearMonth& month) {
  EmptyNotes(store);
  const std::string fileName = MonthNotesFileName(dataDirectory, month);
  std::string bytes;
  const storage::FileRead read = storage::ReadWholeFile(fileName, bytes);
  if (read.status == storage::ReadStatus::Failed) return Failed(fileName, *read.failure);
  if (read.status == storage::ReadStatus::Read) ReadMonthNotesRecords(store, bytes);
  FileResult result;
  result.fileName = fileName;
  return result;
}

FileResult LoadMonthNotes(NotesStore& store, calendar::CalendarState& state,
                          const std::string& dataDirectory) {
  state.notesLoadPending = 0;
  return LoadMonthNotes(store, dataDirectory, state.cursor.ShownMonth());
}

FileResult SaveMonthNotes(NotesStore& store, const std::string& dataDirectory,
                          const ConflictQuestion& ask) {
  FileResult result;
  if (!store.notesChangedMonth) return result;  // nothing changed since the last load
  const calendar::YearMonth month = *store.notesChangedMonth;
  if (!month.IsValid()) {
    result.ok = false;
    result.error = "no month to save the notes into (" + calendar::IsoText(month) + ")";
    return result;
  }
  result.fileName = MonthNotesFileName(dataDirectory, month);
  if (store.unreadableMonth == month) {
    if (auto failure = TakeInUnreadMonth(store, result.fileName)) {
      return Failed(result.fileName, *failure, kLeftAsItIs);
    }
  } else if (store.base.month == month &&
             storage::StampOfPath(result.fileName) != store.base.stamp) {
    if (auto failure = MergeChangedFile(store, dataDirectory, result.fileName, ask, result.merge)) {
      return Failed(result.fileName, *failure, kLeftAsItIs);
    }
  }
  if (const storage::Status made = storage::EnsureDirectory(dataDirectory); !made.ok()) {
    return Failed(result.fileName, *made.failure);
  }
  std::string bytes = MonthNotesFileBytes(store);
  // An empty file is written too: the next load of the month deletes it.
  storage::FileWrite written = storage::WriteFileAtomically(result.fileName, bytes);
  if (!written.ok()) {
    FileResult failed = Failed(result.fileName, *written.failure);
    failed.merge = result.merge;
    return failed;
  }
  store.notesChangedMonth.reset();
  store.base.month = month;
  store.base.stamp = written.stamp;
  store.base.records = std::move(bytes);
  return result;
}

bool MonthFileChanged(const NotesStore& store, const std::string& dataDirectory) {
  if (!store.base.month) return false;
  const std::string fileName = MonthNotesFileName(dataDirectory, *store.base.month);
  return storage::StampOfPath(fileName) != store.base.stamp;
}

}  // namespace notes
