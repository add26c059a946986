#pragma once
#include <string>

#include "exchange/import_plan.h"
#include "exchange/import_summary.h"
#include "exchange/imported_uids.h"

namespace exchange {

// Files the plan into the data directory: the notes month by month (each
// month read, filled and saved atomically with SaveMonthNotes), then the
// diary days (SaveDiaryText); a note never replaces another. A file that
// cannot be read or saved stops the import there, and summary says how far
// it got. What was filed, or found there already, goes into uids, which the
// caller saves.
void FilePlan(const std::string& dataDirectory, ImportPlan& plan, ImportedUids& uids,
              ImportSummary& summary);

}  // namespace exchange
