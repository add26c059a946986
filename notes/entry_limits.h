#pragma once
#include <cstddef>

namespace notes {

// The longest time text and note an entry holds; each buffer has one byte
// more for the terminating zero. A schedule line's time part, the time field
// and the pasted note are all cut to fit them.
inline constexpr std::size_t kEntryTimeLength = 8;
inline constexpr std::size_t kEntryTimeSize = kEntryTimeLength + 1;
inline constexpr std::size_t kEntryNoteLength = 24;
inline constexpr std::size_t kEntryNoteSize = kEntryNoteLength + 1;

}  // namespace notes
