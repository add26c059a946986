#pragma once
#include <cstdint>

#include "calendar/moon_phases.h"

namespace calendar {

struct MoonMark {
  MoonPhase phase = 0;    // [1, 4]; 0 marks an empty entry
  int16_t cellIndex = 0;  // [0, 36], cell - 1
};

// The marks of the displayed month in ascending day order; unused entries are (0, 0).
struct MoonMarks {
  MoonMark entries[5];
};

void ClearMoonMarks(MoonMarks& marks);
// Records the phase of date shown in cell [1, 37], if it has one, in the next
// empty entry. A full list is left alone.
void AddMoonMark(MoonMarks& marks, const Date& date, int cell);

// One arc to draw, in pixels of the calendar window's client area: the
// ellipse inscribed in (left, top)-(right, bottom), drawn counterclockwise from
// the ray through the start point to the ray through the end point (the whole
// ellipse when both rays coincide).
struct MoonArc {
  int left, top, right, bottom;
  int startX, startY, endX, endY;
  bool blue;  // new moon: blue pen; otherwise white
};

// The arcs of the marks, in entry order; returns how many were written (0..5).
int MoonMarkArcs(const MoonMarks& marks, MoonArc out[5]);

}  // namespace calendar
