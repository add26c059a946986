#include "diary/search_options.h"

#include <cstring>

namespace diary {

namespace {

void SetPhrase(char (&phrase)[kPhraseSize], std::string_view text) {
  const std::size_t zero = text.find('\0');
  if (zero != std::string_view::npos) text = text.substr(0, zero);
  if (text.size() > static_cast<std::size_t>(kLongestPhrase)) text = text.substr(0, kLongestPhrase);
  std::memset(phrase, 0, sizeof phrase);
  std::memcpy(phrase, text.data(), text.size());
}

std::string_view PhraseText(const char (&phrase)[kPhraseSize]) {
  return std::string_view(phrase, strnlen(phrase, kLongestPhrase));
}

}  // namespace

void SetSearchPhrases(SearchOptions& options, std::string_view field1, std::string_view field2) {
  SetPhrase(options.phrase1, field1);
  SetPhrase(options.phrase2, field2);
  if (options.phrase2[0] == '\0') SetPhrase(options.phrase2, kNoSecondPhrase);
}

bool PhraseOccurs(std::string_view text, const char (&phrase)[kPhraseSize]) {
  const std::string_view needle = PhraseText(phrase);
  if (needle.empty()) return true;
  // glibc's memmem is a two-way search with vectorised first-byte scanning,
  // which keeps a 20-year search within the time of a plain grep.
  return ::memmem(text.data(), text.size(), needle.data(), needle.size()) != nullptr;
}

bool DayMatches(const SearchOptions& options, std::string_view text) {
  const bool first = PhraseOccurs(text, options.phrase1);
  if (options.bothPhrases != 0) return first && PhraseOccurs(text, options.phrase2);
  return first || PhraseOccurs(text, options.phrase2);
}

SearchMessage NotFoundMessage(const SearchOptions& options) {
  SearchMessage message;
  if (options.bothPhrases != 0) {
    message.caption = "Could not find Phrases";
    message.text =
        std::string(PhraseText(options.phrase1)) + "\r" + std::string(PhraseText(options.phrase2));
  } else {
    message.caption = "Could not find the phrase";
    message.text = std::string(PhraseText(options.phrase1));
  }
  return message;
}

}  // namespace diary
