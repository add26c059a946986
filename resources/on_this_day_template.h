#pragma once
#include "platform/dialog_template.h"

// ONTHISDAY, the notes of the selected day in earlier years (Edit, On This Day...).
extern const platform::DialogTemplate kOnThisDayTemplate;
