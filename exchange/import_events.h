#pragma once
#include <string>
#include <vector>

#include "exchange/import_plan.h"
#include "exchange/import_preview.h"
#include "exchange/import_summary.h"
#include "exchange/imported_uids.h"

namespace exchange {

// Files the repeating and all-day events into the events file
// (VESPRDAT/EVENTS.ICS) through the notes layer: read whole, changed in
// memory, saved atomically (SaveEvents). Each goes in as the file gives it,
// with its UID: a new UID is added, a UID there is replaced by the file's
// version when that differs from it and from the version imported before
// (so an edit or a deletion made since stays), and an unchanged one is
// already there. The versions imported go into uids.
//
// Refuses (summary.ok false) with nothing written when the events file is
// there but cannot be read (it is never written over) or would pass its own
// limits; stops when it cannot be saved. With dryRun nothing is saved, and
// each note that would be added or replaced goes to dryRun. False when the
// import is to stop.
bool FileSeries(const std::string& dataDirectory, const std::vector<PlannedSeries>& series,
                ImportedUids& uids, ImportSummary& summary, ImportPreview* dryRun);

}  // namespace exchange
