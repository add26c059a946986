#pragma once
#include <cstdint>

namespace exchange {

// What an import takes on at most, so that a damaged or hostile file costs
// bounded time and memory and is refused whole, with a reason, before
// anything is written.
inline constexpr std::int64_t kMaxFileBytes = 100 * 1024 * 1024;  // 100 MB
// BEGIN lines: events, entries, zones, alarms. A repeating event is taken
// as one, never expanded, so this bounds what is filed too.
inline constexpr int kMaxComponents = 100'000;
// Steps of one recurrence rule through its occurrences: a rule that repeats
// every minute without end is stopped here, and that event is skipped.
inline constexpr int kMaxRuleSteps = 50'000;
// Steps of all rules together: a file of many such rules is refused.
inline constexpr int kMaxTotalRuleSteps = 1'000'000;

}  // namespace exchange
