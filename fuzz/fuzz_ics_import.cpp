// Any bytes as an iCalendar file to import: the import must never crash,
// refuse or file within its limits, and leave month and day files and an
// events file (EVENTS.ICS) the program reads back. Its preview counts what it
// then does, and the same bytes imported again change nothing. Each input is
// imported into a fresh data directory, with a fixed today and period so a
// run repeats.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "calendar/clock.h"
#include "exchange/import_calendar.h"
#include "exchange/import_limits.h"
#include "fuzz/fuzz_support.h"
#include "notes/events_file.h"
#include "notes/month_notes_file.h"
#include "notes/note_walk.h"
#include "notes/occurrences.h"
#include "storage/data_files.h"
#include "storage/whole_file.h"

namespace {

using fuzzing::Check;

const std::string& Root() { return fuzzing::ScratchFolder("ics"); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TZ", "Europe/Warsaw", 1);
  calendar::LocalClock today;
  today.date = calendar::Date{2026, 12, 17};
  today.weekday = calendar::Weekday::Thursday;
  calendar::SetFixedClock(today);
  return 0;
}

namespace {

// The bytes of a file, "" when there is none.
std::string Bytes(const std::string& path) {
  std::string bytes;
  (void)storage::ReadWholeFile(path, bytes);
  return bytes;
}

bool SameCounts(const exchange::ImportSummary& a, const exchange::ImportSummary& b) {
  return a.ok == b.ok && a.notesAdded == b.notesAdded && a.daysAdded == b.daysAdded &&
         a.daysExtended == b.daysExtended && a.repeatsAdded == b.repeatsAdded &&
         a.repeatsUpdated == b.repeatsUpdated && a.allDayAdded == b.allDayAdded &&
         a.allDayUpdated == b.allDayUpdated && a.moved == b.moved && a.cut == b.cut &&
         a.alreadyThere == b.alreadyThere && a.repeatedInFile == b.repeatedInFile &&
         a.outsidePeriod == b.outsidePeriod && a.SkippedCount() == b.SkippedCount();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string data_directory = Root() + "/VESPRDAT";
  std::error_code ec;
  std::filesystem::remove_all(data_directory, ec);

  exchange::ImportOptions options;
  options.period = calendar::Period{{2026, 1, 1}, {2027, 12, 31}};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const exchange::ImportPreview preview =
      exchange::PreviewImportText(data_directory, text, options);
  Check(!std::filesystem::exists(data_directory));  // the preview writes nothing
  const exchange::ImportSummary summary =
      exchange::ImportCalendarText(data_directory, text, options);
  Check(SameCounts(preview.summary, summary));

  const int filed = summary.notesAdded + summary.daysAdded + summary.repeatsAdded +
                    summary.allDayAdded;
  Check(filed >= 0 && filed <= exchange::kMaxOccurrences);
  Check(summary.cut <= summary.notesAdded && summary.moved <= summary.notesAdded);
  Check(summary.repeatsUpdated == 0 && summary.allDayUpdated == 0);  // a fresh directory
  if (!summary.ok) Check(!summary.error.empty());

  // Every month written reads back whole, with no more notes than were added.
  static auto store = std::make_unique<notes::NotesStore>();
  int notesRead = 0;
  for (const calendar::YearMonth& month : storage::ListDataFiles(data_directory).months) {
    Check(notes::LoadMonthNotes(*store, data_directory, month).ok);
    notes::ForEachNote(*store, 1, notes::kSlotDays,
                       [&notesRead](const notes::FiledText&) { ++notesRead; });
  }
  Check(notesRead == summary.notesAdded);

  // The events file reads back, one note a UID for each added, and lists.
  notes::EventsStore events;
  Check(notes::LoadEvents(events, data_directory).ok);
  std::set<std::string> uids;
  for (icalcomponent* c = icalcomponent_get_first_component(events.calendar.get(), ICAL_VEVENT_COMPONENT);
       c; c = icalcomponent_get_next_component(events.calendar.get(), ICAL_VEVENT_COMPONENT)) {
    const char* uid = icalcomponent_get_uid(c);
    Check(uid != nullptr && *uid != '\0');
    uids.insert(uid);
  }
  Check(static_cast<int>(uids.size()) == summary.repeatsAdded + summary.allDayAdded);
  notes::OccurrencesIn(events, options.period->from, calendar::AddDays(options.period->from, 62));

  // The same bytes again: nothing is added, nothing changed.
  if (summary.ok) {
    const std::string eventsBefore = Bytes(notes::EventsFileName(data_directory));
    const exchange::ImportSummary again =
        exchange::ImportCalendarText(data_directory, text, options);
    Check(again.ok);
    Check(again.notesAdded + again.daysAdded + again.daysExtended + again.repeatsAdded +
              again.repeatsUpdated + again.allDayAdded + again.allDayUpdated ==
          0);
    Check(Bytes(notes::EventsFileName(data_directory)) == eventsBefore);
  }
  return 0;
}
