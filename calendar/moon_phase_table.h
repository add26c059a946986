#pragma once
#include <cstdint>

namespace calendar {

// 0 none, 1 new moon, 2 first quarter, 3 full moon, 4 last quarter.
using MoonPhase = int16_t;

// One 19-year cycle of phase dates: [year mod 19][month - 1][day - 1].
extern const MoonPhase MoonPhaseTable[19][12][31];

}  // namespace calendar
