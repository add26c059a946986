#pragma once
#include "notes/schedule_settings.h"

// The three schedule settings kept between runs (QSettings). A stored value
// outside its range reads as its default.
notes::ScheduleSettings LoadScheduleSettings();
void SaveScheduleSettings(const notes::ScheduleSettings& settings);
