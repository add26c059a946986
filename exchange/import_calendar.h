#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "calendar/period.h"
#include "exchange/import_preview.h"
#include "exchange/import_summary.h"

namespace exchange {

struct ImportOptions {
  std::optional<calendar::Period> period;  // none: calendar::DefaultImportPeriod of today
};

// Imports an iCalendar file into the data directory: a repeating VEVENT
// (RRULE, RDATE), with its changed days, and an all-day one each become one
// note of the events file, kept by UID (a changed version replaces it);
// another VEVENT becomes a note of its month at its local start; each
// VJOURNAL its day's diary text (appended after a blank line to a day that
// has one). The whole file is read and checked first; nothing is written
// when it is refused, nor when it holds repeating or all-day events and the
// events file cannot be read. The caller holds the data directory's lock.
ImportSummary ImportCalendar(const std::string& dataDirectory, const std::string& inputPath,
                             const ImportOptions& options);

// The same for a file's text already in memory.
ImportSummary ImportCalendarText(const std::string& dataDirectory, std::string_view text,
                                 const ImportOptions& options);

// What ImportCalendarText would do, computed by the same reading, checking
// and placing on the files as they are now, with nothing written: the preview
// the window shows before it files. Its summary equals the import's as long
// as the data directory does not change in between (the caller holds its lock).
ImportPreview PreviewImportText(const std::string& dataDirectory, std::string_view text,
                                const ImportOptions& options);

}  // namespace exchange
