#include "notes/month_notes_records.h"

#include "notes/note_text.h"
#include "notes/note_time.h"
#include "notes/note_walk.h"
#include "storage/text_encoding.h"

namespace notes {

namespace {

// Day [1, 31] of a day field, read as a decimal number from its first byte up
// to the first byte that is not a digit ("05" and "5 " are both 5); 0 for
// anything else.
int DayOfField(std::string_view field) {
  int day = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') break;
    day = day * 10 + (c - '0');
  }
  return day <= kSlotDays ? day : 0;
}

void FileRecord(NotesStore& store, int day, std::string_view text, RecordMerge merge) {
  const SlotTime time = SlotOfTime(text);
  if (day == 0 || !time.valid) return;
  int16_t& slot = store.slotTable.slot[day - 1][time.hour][time.slot];
  if (merge == RecordMerge::KeepFilledSlots && slot >= 0) return;
  const int index = NewNoteText(store);
  if (index >= 0) {
    slot = static_cast<int16_t>(index);
  } else if (slot < 0) {
    return;  // the store is full of live notes and this slot has none
  }
  // A full store still lets a later record replace its slot's text in place.
  SetStoredText(store.texts, slot, text);
}

}  // namespace

void ReadMonthNotesRecords(NotesStore& store, std::string_view bytes, RecordMerge merge) {
  const bool utf8 = storage::EncodingOf(bytes) == storage::FileEncoding::Utf8;
  bytes = storage::WithoutUtf8Mark(bytes);
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // Exactly two bytes form the day field, whatever they are.
    const int day = DayOfField(bytes.substr(pos, 2));
    pos += 2;
    const std::size_t lineEnd = std::min(bytes.find('\n', pos), bytes.size());
    const std::string_view rest =
        pos < lineEnd ? bytes.substr(pos, lineEnd - pos) : std::string_view{};
    if (utf8) {
      FileRecord(store, day, KeptText(rest), merge);
    } else {
      // One byte is one character in Windows-1252: the cut comes first, so
      // the text fits the fixed buffer once in UTF-8.
      char text[kNoteTextCharacters * 3];
      const std::string_view kept = KeptText(rest).substr(0, kNoteTextCharacters);
      FileRecord(store, day, storage::Windows1252ToUtf8(kept, text, sizeof text), merge);
    }
    pos = lineEnd + 1;
  }
}

std::string MonthNotesFileBytes(const NotesStore& store) {
  std::string out;
  out.reserve(static_cast<std::size_t>(kNoteTexts) * 48);
  ForEachNote(store, 1, kSlotDays, [&out](const FiledText& filed) {
    out += static_cast<char>('0' + filed.day / 10);
    out += static_cast<char>('0' + filed.day % 10);
    out += filed.note;
    out += '\n';
  });
  return storage::Utf8ToFileText(out);
}

}  // namespace notes
