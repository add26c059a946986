#pragma once
#include <algorithm>
#include <string_view>

#include "notes/entry_buffers.h"

namespace notes {

// The texts of the entry buffers, safe even when a buffer lost its terminator.
inline std::string_view EntryTimeText(const EntryBuffers& entry) {
  return std::string_view(entry.time,
                          std::find(entry.time, entry.time + kEntryTimeLength, '\0') - entry.time);
}

inline std::string_view EntryNoteText(const EntryBuffers& entry) {
  return std::string_view(entry.note,
                          std::find(entry.note, entry.note + kEntryNoteBytes, '\0') - entry.note);
}

}  // namespace notes
