// Any text in the note dialog's time field, as a note's time part and as a
// schedule line: times stay in range and normalise to a fixed point, and the
// entry buffers never overflow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "notes/clipboard_rules.h"
#include "notes/entry_limits.h"
#include "notes/note_time.h"
#include "notes/schedule.h"
#include "storage/perceived_characters.h"

using namespace notes;

using fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  TimeOfDay time{};
  if (ReadTimeField(text, time)) {
    Check(time.hour >= 0 && time.hour <= 23 && time.minute >= 0 && time.minute <= 59);
    const std::string normalised = TimeText(time.hour, time.minute);
    Check(normalised.size() <= 8);
    TimeOfDay again{};
    Check(ReadTimeField(normalised, again));
    Check(again.hour == time.hour && again.minute == time.minute);
    const SlotTime slot = SlotOfTime(normalised);
    Check(slot.valid && slot.hour == time.hour && slot.slot == time.minute / 5);
  }

  const SlotTime slot = SlotOfTime(text);
  if (slot.valid) Check(slot.hour >= 0 && slot.hour < 24 && slot.slot >= 0 && slot.slot < 12);

  EntryBuffers entry;
  if (ProposalFromLine(text, entry)) {
    Check(std::memchr(entry.time, '\0', sizeof entry.time) != nullptr);
    Check(std::memchr(entry.note, '\0', sizeof entry.note) != nullptr);
  } else {
    Check(storage::CountCharacters(text) > 40);
  }
  Check(TimePartOfLine(text).size() <= kEntryTimeLength);
  Check(CutTimeOfLine(text).size() <= kEntryTimeLength);
  // 24 characters as a person counts them, never cut inside one.
  const std::string pasted = PastedNote(text);
  Check(pasted.size() <= kEntryNoteBytes && storage::CountCharacters(pasted) <= kEntryNoteLength);
  Check(std::string_view(text).substr(0, pasted.size()) == pasted);
  Check(NotePartOfLine(text).size() <= size);
  return 0;
}
