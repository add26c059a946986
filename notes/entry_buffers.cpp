/*
 * Fills the fixed-size time and note buffers and works out what the note dialog proposes. Both
 * setters end in SetBuffer, which cuts and zero-fills; a note first passes FittedNote, which
 * limits it by characters as well as bytes. A proposal, from a schedule line or from the clock,
 * sets both fields, so nothing of an earlier entry shows through.
 */
#include "notes/entry_buffers.h"

#include <algorithm>
#include <cstring>

#include "notes/note_time.h"
#include "notes/schedule_line.h"
#include "storage/perceived_characters.h"
#include "storage/text_encoding.h"

namespace notes {

namespace {

template <std::size_t N>
void SetBuffer(char (&buffer)[N], std::string_view text) {
  text = text.substr(0, storage::Utf8CutPoint(text.substr(0, text.find('\0')), N - 1));
  // Zeroing the whole buffer terminates the text, which is at most N - 1 bytes, and clears what a
  // longer earlier text left behind.
  std::memset(buffer, 0, N);
  if (!text.empty()) std::memcpy(buffer, text.data(), text.size());
}

}  // namespace

void SetEntryTime(EntryBuffers& entry, std::string_view text) {
  SetBuffer(entry.time, text);
}

void SetEntryNote(EntryBuffers& entry, std::string_view text) {
  SetBuffer(entry.note, FittedNote(text));
}

std::string_view FittedNote(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  return text.substr(0, storage::CharacterCutPoint(text, kEntryNoteLength, kEntryNoteBytes));
}

bool ProposalFromLine(std::string_view line, EntryBuffers& entry) {
  if (storage::CountCharacters(line) > 40) return false;
  const LineParts parts = SplitScheduleLine(line);
  if (parts.programForm || line.size() <= kEntryTimeLength) {
    // The first kEntryTimeLength characters: for a one-digit hour that takes
    // the blank after AM or PM along, which the time field reads past.
    SetEntryTime(entry, line.substr(0, kEntryTimeLength));
    SetEntryNote(entry, line.size() <= kEntryTimeLength ? std::string_view{} : parts.note);
  } else {
    SetEntryTime(entry, parts.time);
    SetEntryNote(entry, parts.note);
  }
  return true;
}

void ProposalFromClock(int hour, int minute, EntryBuffers& entry) {
  SetEntryTime(entry, TimeText(std::clamp(hour, 0, 23), std::clamp(minute, 0, 59)));
  SetEntryNote(entry, {});
}

}  // namespace notes
