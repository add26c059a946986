#pragma once
#include "platform/help.h"

// The help file every help call names; our book answers for it.
inline constexpr const char* kHelpFile = "VESPRIA.HLP";

// The pages of the help book by topic (id::help), compiled into the program.
extern const platform::HelpBook kHelpBook;
