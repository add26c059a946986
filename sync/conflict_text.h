#pragma once
#include <string>

#include "exchange/local_time.h"
#include "sync/local_side.h"

namespace calsync {

// An item changed on both sides, in one line for the command line: its
// day, its time and both texts, for instance
//   2026-12-17 9:30 AM: here "Dentist", on the server "Dentist at noon"
//   2026-12-17 (diary): here "Rain all day", deleted on the server
// Where the sides put it on different days or times, each says its own.
std::string ConflictLine(const ConflictItem& item, const exchange::LocalZone& zone);

}  // namespace calsync
