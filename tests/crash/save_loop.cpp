// Saves one month of notes and one day file over and over, alternating
// between two known versions of each, through the program's own save
// functions, so that kill_saves.sh can kill it at any moment of a save.
//   save_loop prepare DIR  writes the two versions into DIR/a and DIR/b
//   save_loop loop DIR     removes leftovers of cut saves (as the program
//                          does once it holds the lock), then saves forever
//   save_loop once DIR     saves version a once, leftovers left in place;
//                          exit status 0 when both saves succeeded
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "calendar/calendar_cursor.h"
#include "diary/diary_file_name.h"
#include "diary/diary_text.h"
#include "notes/month_notes_file.h"
#include "notes/month_notes_records.h"
#include "notes/notes_store.h"
#include "storage/atomic_write.h"
#include "storage/fault_seam.h"

namespace {

constexpr int kYear = 1995;
constexpr int kMonth = 3;

// Version a: a few notes and a short day; version b: a full month (1000
// notes, about 33 KB) and a long day, so a kill often lands inside a write.
std::string NotesRecords(bool full) {
  std::string bytes;
  const int count = full ? 1000 : 12;
  for (int i = 0; i < count; ++i) {
    const int day = 1 + i % 31;
    const int hour = (i / 31) % 12 + 1;
    const int minute = (i / (31 * 12)) * 5;
    char line[64];
    std::snprintf(line, sizeof line, "%02d%d:%02d AM %s note %d\n", day, hour, minute,
                  full ? "long" : "short", i);
    bytes += line;
  }
  return bytes;
}

std::string DayText(bool full) {
  std::string text;
  const std::size_t size = full ? 60000 : 3000;
  for (std::size_t i = 0; i < size; ++i) {
    text += i % 64 == 63 ? '\n' : static_cast<char>((full ? 'A' : 'a') + i % 26);
  }
  return text;
}

struct Version {
  std::unique_ptr<notes::NotesStore> store = std::make_unique<notes::NotesStore>();
  std::string dayText;
};

// Fills a store the way a load reads a file.
void MakeVersion(bool full, Version& version) {
  notes::EmptyNotes(*version.store);
  notes::ReadMonthNotesRecords(*version.store, NotesRecords(full));
  version.dayText = DayText(full);
}

bool Save(Version& version, const std::string& directory) {
  version.store->notesChangedMonth = calendar::YearMonth{kYear, kMonth};
  const notes::FileResult notes = notes::SaveMonthNotes(*version.store, directory);
  const diary::DiarySave day =
      diary::SaveDiaryText(diary::MakeDiaryFileName(directory, {kYear, 1, 5}), version.dayText);
  if (!notes.ok) std::fprintf(stderr, "%s\n", notes.error.c_str());
  if (!day.ok) std::fprintf(stderr, "%s\n", day.error.c_str());
  return notes.ok && day.ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s prepare|loop|once DIR\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  const std::string directory = argv[2];
  Version a;
  Version b;
  MakeVersion(false, a);
  MakeVersion(true, b);
  if (mode == "prepare") return Save(a, directory + "/a") && Save(b, directory + "/b") ? 0 : 1;
  if (mode == "once") return Save(a, directory) ? 0 : 1;
  if (mode != "loop") return 2;
  storage::RemoveStaleTemporaries(directory);
  for (unsigned long i = 0;; ++i) {
    if (!Save(i % 2 == 0 ? b : a, directory)) return 1;
  }
}
