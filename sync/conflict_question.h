#pragma once
#include <string>

#include "ical/local_time.h"
#include "sync/local_side.h"

namespace calsync {

// The question about an item changed here and on the server since the last
// sync, in the words of the question about a month file that another
// program changed: the day, the time and both texts, then "Keep the note
// from here? Yes keeps it, No keeps the one on the server". Where the two
// sides put the item on different days or times, each text says its own.
std::string SyncConflictQuestion(const ConflictItem& item, const ical::LocalZone& zone);

}  // namespace calsync
