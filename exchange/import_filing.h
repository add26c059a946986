#pragma once
#include <string>

#include "exchange/import_plan.h"
#include "exchange/import_preview.h"
#include "exchange/import_summary.h"
#include "exchange/imported_uids.h"

namespace exchange {

// Files the plan into the data directory: the repeating and all-day events
// into the events file (FileSeries: refused whole when it cannot be read),
// then the notes month by month (each
// month read, filled and saved atomically with SaveMonthNotes), then the
// diary days (SaveDiaryText); a note never replaces another. A file that
// cannot be read or saved stops the import there, and summary says how far
// it got. What was filed, or found there already, goes into uids, which the
// caller saves. With dryRun, nothing is saved: the months and days are filled
// in memory only, and each note and day that would be filed goes to dryRun.
void FilePlan(const std::string& dataDirectory, ImportPlan& plan, ImportedUids& uids,
              ImportSummary& summary, ImportPreview* dryRun = nullptr);

}  // namespace exchange
