#pragma once
#include <string>
#include <string_view>

#include "notes/notes_store.h"

namespace notes {

// The records of a month notes file: per note, a two-digit day "01"-"31", the
// note's text (time part, a blank, note part) and a line feed, in the order of
// day, hour and slot. A file holds them in Windows-1252, or in UTF-8 after
// the three bytes EF BB BF, or in UTF-8 without them when another program
// wrote it so (see storage/text_encoding.h); the store holds UTF-8.

enum class RecordMerge {
  Replace,          // a load: a record replaces what its slot holds
  KeepFilledSlots,  // under notes already typed: a slot that holds one keeps it
};

// Files every record of bytes into the store, as a load does. A later record
// for the same slot wins; the earlier text stays in the store without a slot.
// Passed over: a day field that reads as no day [1, 31] (it is read as a
// decimal number up to its first byte that is not a digit), a time naming no slot, and,
// once 1000 notes are live, a record for a slot that holds none yet (so a
// file with more than 1000 notes keeps the first 1000 slots it fills). A text
// ends at its first control byte and is cut to 39 characters.
// bytes are the file's, with or without the UTF-8 mark.
void ReadMonthNotesRecords(NotesStore& store, std::string_view bytes,
                           RecordMerge merge = RecordMerge::Replace);

// What the month's file holds: the records of every note of the store that
// has a note part, in Windows-1252 when every text fits it, else in UTF-8
// after the mark. No notes, no bytes.
std::string MonthNotesFileBytes(const NotesStore& store);

}  // namespace notes
