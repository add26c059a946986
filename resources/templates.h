#pragma once
#include "platform/dialog_template.h"

// The calendar window.
extern const platform::DialogTemplate kCalTemplate;
// "Enter Time and Note".
extern const platform::DialogTemplate kNotesTemplate;
// "Repeating Note": only this day, this and all later days, or every day.
extern const platform::DialogTemplate kRepeatScopeTemplate;
// "About Vespria".
extern const platform::DialogTemplate kAboutTemplate;
