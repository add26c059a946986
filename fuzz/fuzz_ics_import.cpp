// Any bytes as an iCalendar file to import: the import must never crash,
// refuse or file within its limits, and leave month and day files the
// program reads back. Each input is imported into a fresh data directory,
// with a fixed today and period so a run repeats.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "calendar/clock.h"
#include "exchange/data_files.h"
#include "exchange/import_calendar.h"
#include "exchange/import_limits.h"
#include "notes/month_notes_file.h"
#include "notes/note_walk.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Made once and kept to the end of the process; removed at exit.
const std::string& Root() {
  static const std::string* root = [] {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "vespria-fuzz-ics-XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Root(), ec);
    });
    return new std::string(pattern);  // never freed: the exit handler still needs it
  }();
  return *root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TZ", "Europe/Warsaw", 1);
  calendar::LocalClock today;
  today.date = calendar::Date{2026, 12, 17};
  today.weekday = calendar::Weekday::Thursday;
  calendar::SetFixedClock(today);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string data_directory = Root() + "/VESPRDAT";
  std::error_code ec;
  std::filesystem::remove_all(data_directory, ec);

  exchange::ImportOptions options;
  options.period = exchange::Period{{2026, 1, 1}, {2027, 12, 31}};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const exchange::ImportSummary summary =
      exchange::ImportCalendarText(data_directory, text, options);

  const int filed = summary.notesAdded + summary.daysAdded;
  Check(filed >= 0 && filed <= exchange::kMaxOccurrences);
  Check(summary.cut <= summary.notesAdded && summary.moved <= summary.notesAdded);
  if (!summary.ok) Check(!summary.error.empty());

  // Every month written reads back whole, with no more notes than were added.
  static auto store = std::make_unique<notes::NotesStore>();
  int notesRead = 0;
  for (const calendar::YearMonth& month : exchange::ListDataFiles(data_directory).months) {
    Check(notes::LoadMonthNotes(*store, data_directory, month).ok);
    notes::ForEachNote(*store, 1, notes::kSlotDays,
                       [&notesRead](const notes::FiledText&) { ++notesRead; });
  }
  Check(notesRead == summary.notesAdded);
  return 0;
}
