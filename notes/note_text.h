#pragma once
#include <string_view>

#include "notes/notes_store.h"

namespace notes {

// Rules for the texts held in the NoteTextStore and written to month files.
// (An "entry" is the time or note the user enters: see entry_buffers.h.)

// The bytes a stored text may take, before its terminating zero.
inline constexpr int kMaxNoteTextBytes = kNoteTextSize - 1;

// Bytes a month file keeps in a text; anything lower (line feed, carriage
// return, other control bytes) ends it. Bytes 0x80-0xFF are the accented
// letters of Windows-1252, or parts of UTF-8 characters, and are kept.
constexpr bool IsKeptTextByte(unsigned char byte) {
  return byte >= 0x1D;
}

// The text up to its first byte that is not kept: what a reload of it holds.
std::string_view KeptText(std::string_view text);

// Stored text [0, 999] (UTF-8): up to its terminating zero.
std::string_view StoredText(const NoteTextStore& texts, int index);

// Stored text [0, 999] becomes text, cut to 39 characters (as a person counts
// them; see storage/perceived_characters.h) within its bytes, and zero-terminated.
void SetStoredText(NoteTextStore& texts, int index, std::string_view text);

// What a month file holds of a text: up to its first control byte (exactly
// what a reload keeps, so a pasted line break cannot split a record), without
// trailing blanks.
std::string_view SavedText(std::string_view text);

// A text is written only when something follows the blank after AM or PM:
// with p the position of its first "M" (or its length), it is longer than p + 2.
bool HasNotePart(std::string_view savedText);

}  // namespace notes
