// Any bytes as a month notes file: reading must stay inside the tables, and
// what is written back must read in again to the very same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "notes/month_notes_records.h"
#include "notes/note_text.h"
#include "notes/notes_store.h"
#include "storage/text_encoding.h"

using namespace notes;

namespace {

using fuzzing::Check;

void CheckStore(const NotesStore& store) {
  Check(store.lastTextIndex >= -1 && store.lastTextIndex < kNoteTexts);
  for (const auto& day : store.slotTable.slot)
    for (const auto& hour : day)
      for (int16_t index : hour) Check(index >= -1 && index <= store.lastTextIndex);
  for (const auto& text : store.texts.text) Check(std::memchr(text, '\0', kNoteTextSize));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto store = std::make_unique<NotesStore>();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  EmptyNotes(*store);
  ReadMonthNotesRecords(*store, bytes);
  CheckStore(*store);
  std::string first;
  first = MonthNotesFileBytes(*store);

  EmptyNotes(*store);
  ReadMonthNotesRecords(*store, first);
  CheckStore(*store);
  std::string second;
  second = MonthNotesFileBytes(*store);
  Check(first == second);

  // Every record written is one line of a day, a text and a line feed.
  const std::string_view records = storage::WithoutUtf8Mark(second);
  std::size_t start = 0;
  while (start < records.size()) {
    const std::size_t end = records.find('\n', start);
    Check(end != std::string::npos && end - start >= 3 && end - start <= 2 + kMaxNoteTextBytes);
    start = end + 1;
  }
  return 0;
}
