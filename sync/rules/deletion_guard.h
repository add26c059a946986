#pragma once

namespace calsync {

// A sync that would delete most of what one side holds. A side that is
// suddenly empty (a data folder moved away, a disk not mounted, a calendar
// made again at the same address) looks to the rules exactly like a user who
// deleted everything; the guard takes neither as a wish without a question.
struct DeletionGuard {
  int wouldDelete = 0;     // items the sync would delete on that side
  int had = 0;             // items of the last sync that side still holds
  bool onServer = false;   // true: deletions on the server; false: here
  bool tripped = false;    // the sync deleted nothing and asks first
};

// Whether deleting wouldDelete of the had items a side held is "most of it":
// all of them (when there were at least two), or more than half of them and
// more than a handful. A pure rule, tested as a table.
bool DeletesMostOf(int wouldDelete, int had);

}  // namespace calsync
