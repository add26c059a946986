#pragma once
#include "platform/dialog_template.h"

// The calendar window.
extern const platform::DialogTemplate kCalTemplate;
// "Enter Time and Note".
extern const platform::DialogTemplate kNotesTemplate;
// "About Vespria".
extern const platform::DialogTemplate kAboutTemplate;
