#pragma once
#include <cstdint>

#include "notes/calendar_file.h"

namespace exchange {

// What an import takes on at most, so that a damaged or hostile file costs
// bounded time and memory and is refused whole, with a reason, before
// anything is written.
// The file's own size and components are the calendar file's limits.
using notes::kMaxComponents;
using notes::kMaxFileBytes;
// Notes, repeating and all-day notes and diary days to file in the period:
// a repeating event is one, a repeating journal entry counts each of its days.
inline constexpr int kMaxOccurrences = 100'000;
// Steps of one recurrence rule through its occurrences: a rule that takes
// more to reach the period or through it (a counted one begun long before
// the period, a journal entry every minute) is stopped here, and that event
// or entry is skipped.
inline constexpr int kMaxRuleSteps = 50'000;
// Steps of all rules together: a file of many such rules is refused.
inline constexpr int kMaxTotalRuleSteps = 1'000'000;

}  // namespace exchange
