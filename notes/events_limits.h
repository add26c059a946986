#pragma once
#include <cstdint>

// What the events file holds at most, so that a damaged or hostile file
// costs bounded time and memory and is refused whole, with a reason. A
// thousand repeating notes take a few hundred kilobytes.
namespace notes {

inline constexpr std::int64_t kMaxEventsFileBytes = 10 * 1024 * 1024;  // 10 MB
inline constexpr int kMaxEventsComponents = 20'000;  // BEGIN lines: events, zones, alarms

// A rule may repeat at most this often in a day (every quarter of an hour);
// one that repeats every second or minute is refused, so it cannot flood
// the schedule or hang it.
inline constexpr int kMaxRepeatsPerDay = 96;

// Steps of one rule through its occurrences while a stretch of days is
// listed; a rule libical cannot bring to the stretch within them shows
// nothing there rather than hang the schedule.
inline constexpr int kMaxRuleSteps = 20'000;
// Occurrences of a rule with a COUNT that are listed: such a rule is walked
// from its start once and its occurrences kept.
inline constexpr int kMaxCountedOccurrences = 20'000;
// An all-day note shows on at most this many days from its start.
inline constexpr int kMaxSpanDays = 3660;

}  // namespace notes
