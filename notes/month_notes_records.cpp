#include "notes/month_notes_records.h"

#include "notes/note_text.h"
#include "notes/note_time.h"

namespace {

// Day [1, 31] of a two-digit day field, 0 for anything else.
int DayOfField(std::string_view field) {
  if (field.size() != 2) return 0;
  const char tens = field[0];
  const char ones = field[1];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 0;
  const int day = (tens - '0') * 10 + (ones - '0');
  return day <= kSlotDays ? day : 0;
}

void FileRecord(NotesStore& store, int day, std::string_view text) {
  const SlotTime time = SlotOfTime(text);
  if (day == 0 || !time.valid) return;
  int16_t& slot = store.slotTable.slot[day - 1][time.hour][time.slot];
  const int index = NewNoteText(store);
  if (index >= 0) {
    slot = static_cast<int16_t>(index);
  } else if (slot < 0) {
    return;  // the store is full of live notes and this slot has none
  }
  // A full store still lets a later record replace its slot's text in place.
  SetEntryText(store.texts, slot, text);
}

}  // namespace

void ReadMonthNotesRecords(NotesStore& store, std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // Exactly two bytes form the day field, whatever they are.
    const int day = DayOfField(bytes.substr(pos, 2));
    pos += 2;
    const std::size_t lineEnd = std::min(bytes.find('\n', pos), bytes.size());
    const std::string_view rest =
        pos < lineEnd ? bytes.substr(pos, lineEnd - pos) : std::string_view{};
    FileRecord(store, day, KeptText(rest));
    pos = lineEnd + 1;
  }
}

void AppendMonthNotesRecords(const NotesStore& store, std::string& out) {
  for (int d = 0; d < kSlotDays; ++d) {
    for (int h = 0; h < kSlotHours; ++h) {
      for (int s = 0; s < kSlotsPerHour; ++s) {
        const int index = store.slotTable.slot[d][h][s];
        if (index < 0 || index >= kNoteTexts) continue;
        const std::string_view text = SavedText(EntryText(store.texts, index));
        if (!HasNotePart(text)) continue;
        out += static_cast<char>('0' + (d + 1) / 10);
        out += static_cast<char>('0' + (d + 1) % 10);
        out += text;
        out += '\n';
      }
    }
  }
}
