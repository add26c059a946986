#pragma once
#include <cstddef>

#include "notes/notes_store.h"

namespace notes {

// The longest time text and note an entry holds; each buffer has one byte
// more for the terminating zero. A schedule line's time part, the time field
// and the pasted note are all cut to fit them.
inline constexpr std::size_t kEntryTimeLength = 8;  // bytes; a time is ASCII
inline constexpr std::size_t kEntryTimeSize = kEntryTimeLength + 1;
// The note part: 24 characters as a person counts them, in UTF-8, within the
// bytes a stored text has left after the time part and its blank.
inline constexpr std::size_t kEntryNoteLength = 24;
inline constexpr std::size_t kEntryNoteBytes = kNoteTextSize - 1 - kEntryTimeLength - 1;
inline constexpr std::size_t kEntryNoteSize = kEntryNoteBytes + 1;

}  // namespace notes
