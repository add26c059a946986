/*
 * Bounds note texts going into and out of the fixed-size store, and trims them to what a month
 * file holds. HasNotePart expects text already trimmed by SavedText, which itself builds on
 * KeptText.
 */
#include "notes/note_text.h"

#include "storage/perceived_characters.h"

#include <algorithm>
#include <cstring>

namespace notes {

std::string_view StoredText(const NoteTextStore& texts, int index) {
  if (index < 0 || index >= kNoteTexts) return {};
  const char* text = texts.text[index];
  return std::string_view(text, strnlen(text, kMaxNoteTextBytes));
}

void SetStoredText(NoteTextStore& texts, int index, std::string_view text) {
  if (index < 0 || index >= kNoteTexts) return;
  char* stored = texts.text[index];
  const std::size_t length =
      storage::CharacterCutPoint(text, kNoteTextCharacters, kMaxNoteTextBytes);
  // An empty view may carry a null pointer, which memcpy must not get even for zero bytes.
  if (length > 0) std::memcpy(stored, text.data(), length);
  // Nothing reads past the terminating zero.
  stored[length] = '\0';
}

std::string_view KeptText(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && IsKeptTextByte(static_cast<unsigned char>(text[end]))) ++end;
  return text.substr(0, end);
}

std::string_view SavedText(std::string_view text) {
  text = KeptText(text);
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

bool HasNotePart(std::string_view savedText) {
  // In "9:30 AM Dentist" the M is at 6 and 15 > 8, so a note follows.
  std::size_t p = savedText.find('M');
  if (p == std::string_view::npos) p = savedText.size();
  return savedText.size() > p + 2;
}

}  // namespace notes
