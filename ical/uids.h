#pragma once
#include <string>

#include "calendar/date.h"

namespace ical {

// The UIDs an export gives, the same on every export of the same note or day
// whatever the data directory, so a calendar that takes the file twice
// updates its entries rather than doubling them. A slot holds one note, so
// its day and time name it: "20261217T093000-note@vespria".
std::string NoteUid(const calendar::Date& date, int hour, int minute);
// "20261217-diary@vespria".
std::string DiaryUid(const calendar::Date& date);

}  // namespace ical
