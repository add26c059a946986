#include "storage/perceived_characters.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>

namespace storage {
namespace {

// Plain ASCII without a carriage return is one character per byte; that is
// nearly every text, and it spares the break iterator.
bool IsPlainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80 && c != '\r';
  });
}

struct BreakIteratorCloser {
  void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};

// One character break iterator per thread, opened on first use.
UBreakIterator* CharacterBreaks() {
  thread_local std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* opened = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    return std::unique_ptr<UBreakIterator, BreakIteratorCloser>(U_SUCCESS(status) ? opened
                                                                                  : nullptr);
  }();
  return iterator.get();
}

// Calls step(end) with the byte offset after each character, in order, until
// it returns false.
template <typename Step>
void ForEachCharacterEnd(std::string_view text, Step step) {
  UBreakIterator* breaks = CharacterBreaks();
  UErrorCode status = U_ZERO_ERROR;
  UText* utext = breaks == nullptr
                     ? nullptr
                     : utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()),
                                      &status);
  if (utext != nullptr && U_SUCCESS(status)) ubrk_setUText(breaks, utext, &status);
  if (utext == nullptr || U_FAILURE(status)) {
    // Without ICU's data every code point counts as a character.
    for (std::size_t pos = 1; pos <= text.size(); ++pos) {
      if (pos == text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
        if (!step(pos)) break;
      }
    }
    if (utext != nullptr) utext_close(utext);
    return;
  }
  for (int32_t end = ubrk_following(breaks, 0); end != UBRK_DONE; end = ubrk_next(breaks)) {
    if (!step(static_cast<std::size_t>(end))) break;
  }
  utext_close(utext);
}

}  // namespace

std::size_t CountCharacters(std::string_view utf8) {
  if (IsPlainAscii(utf8)) return utf8.size();
  std::size_t count = 0;
  ForEachCharacterEnd(utf8, [&](std::size_t) {
    ++count;
    return true;
  });
  return count;
}

std::size_t CharacterCutPoint(std::string_view utf8, std::size_t characters,
                              std::size_t maxBytes) {
  if (IsPlainAscii(utf8)) return std::min({utf8.size(), characters, maxBytes});
  std::size_t cut = 0;
  std::size_t count = 0;
  ForEachCharacterEnd(utf8, [&](std::size_t end) {
    if (count == characters || end > maxBytes) return false;
    cut = end;
    ++count;
    return true;
  });
  return cut;
}

}  // namespace storage
