#pragma once
#include "notes/events_ical.h"

namespace exchange {

// libical's objects, each freed by its own call when its owner goes: the same
// owners the events file uses.
using Component = notes::IcalComponent;
using Parser = notes::IcalParser;
using RecurIterator = notes::IcalIterator;
using Buffer = notes::IcalBuffer;

}  // namespace exchange
