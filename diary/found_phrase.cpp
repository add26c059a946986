#include "diary/found_phrase.h"

#include <cstring>

#include "storage/text_encoding.h"

namespace diary {

namespace {

struct Occurrence {
  std::size_t at = std::string_view::npos;
  std::size_t length = 0;
};

// The earlier occurrence in text of the two phrases; a phrase that is not
// usable (no form in this encoding) or empty is not looked for.
Occurrence EarliestOf(std::string_view text, const char (&first)[kPhraseSize], bool firstUsable,
                      const char (&second)[kPhraseSize], bool secondUsable) {
  Occurrence earliest;
  const auto look = [&](const char(&phrase)[kPhraseSize], bool usable) {
    const std::string_view needle(phrase, strnlen(phrase, kPhraseSize - 1));
    if (!usable || needle.empty()) return;
    const std::size_t at = text.find(needle);
    if (at < earliest.at) earliest = {at, needle.size()};
  };
  look(first, firstUsable);
  look(second, secondUsable);
  return earliest;
}

}  // namespace

std::optional<PhraseSpan> FirstPhraseSpan(const SearchOptions& options, std::string_view fileText) {
  if (storage::EncodingOf(fileText) == storage::FileEncoding::Utf8) {
    // The window shows these bytes as they are.
    const std::string_view text = storage::WithoutUtf8Mark(fileText);
    const Occurrence found = EarliestOf(text, options.phrase1, true, options.phrase2, true);
    if (found.at == std::string_view::npos) return std::nullopt;
    return PhraseSpan{found.at, found.at + found.length};
  }
  const PlainPhrases plain = PreparePlainPhrases(options);
  const Occurrence found =
      EarliestOf(fileText, plain.phrase[0], plain.usable[0], plain.phrase[1], plain.usable[1]);
  if (found.at == std::string_view::npos) return std::nullopt;
  // Each Windows-1252 byte shows as one to three bytes of UTF-8.
  const std::size_t begin = storage::Windows1252ToUtf8(fileText.substr(0, found.at)).size();
  const std::size_t length = storage::Windows1252ToUtf8(fileText.substr(found.at, found.length)).size();
  return PhraseSpan{begin, begin + length};
}

}  // namespace diary
