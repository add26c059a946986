#pragma once
// Everything of a day's schedule at once: its settings, its lines, the entry
// buffers and filing a note. Each part has its own header.
#include "notes/day_rows.h"
#include "notes/entry_buffers.h"
#include "notes/schedule_settings.h"
#include "notes/store_note.h"
