#pragma once
#include "platform/dialog_template.h"

// "Diary Entry".
extern const platform::DialogTemplate kEntriesTemplate;
// "Search Diary".
extern const platform::DialogTemplate kSearchTemplate;
