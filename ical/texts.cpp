/*
 * Turns libical text into valid UTF-8; a journal without a non-empty description falls back to its
 * summary, flattened to one trimmed line.
 */
#include "ical/texts.h"

#include "storage/utf8_text.h"

namespace ical {

std::string OneLine(const char* text) {
  std::string line = storage::ValidUtf8(text ? text : "");
  for (char& c : line) {
    // The cast keeps the bytes of multi-byte characters, negative where char is signed, from
    // passing as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

std::string JournalText(icalcomponent* journal) {
  std::string text;
  for (icalproperty* p = icalcomponent_get_first_property(journal, ICAL_DESCRIPTION_PROPERTY); p;
       p = icalcomponent_get_next_property(journal, ICAL_DESCRIPTION_PROPERTY)) {
    const char* description = icalproperty_get_description(p);
    // Skipped before the separator is added, so "A", "" and "B" join with one blank line.
    if (description == nullptr || *description == '\0') continue;
    if (!text.empty()) text += "\n\n";
    text += description;
  }
  if (text.empty()) text = OneLine(icalcomponent_get_summary(journal));
  return storage::ToCrLf(storage::ValidUtf8(text));
}

}  // namespace ical
