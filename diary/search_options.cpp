/*
 * Decides whether a day's file is a hit for the phrases of a search, and words the message for a
 * search without one. The typed fields are cut and stored by SetSearchPhrases; PreparePlainPhrases
 * then converts them once, so a walk over many days need not repeat it per file. DayMatches picks
 * the typed or the converted form by the file's encoding and hands it to PhraseOccurs.
 */
#include "diary/search_options.h"

#include <cstring>
#include <optional>

#include "storage/perceived_characters.h"
#include "storage/text_encoding.h"

namespace diary {

namespace {

void SetPhrase(char (&phrase)[kPhraseSize], std::string_view text) {
  const std::size_t zero = text.find('\0');
  if (zero != std::string_view::npos) text = text.substr(0, zero);
  text = text.substr(0, storage::CharacterCutPoint(text, kLongestPhrase, kPhraseSize - 1));
  // Clearing the whole array supplies the terminating zero, which the copy below does not write.
  std::memset(phrase, 0, sizeof phrase);
  std::memcpy(phrase, text.data(), text.size());
}

std::string_view PhraseText(const char (&phrase)[kPhraseSize]) {
  return std::string_view(phrase, strnlen(phrase, kPhraseSize - 1));
}

}  // namespace

void SetSearchPhrases(SearchOptions& options, std::string_view field1, std::string_view field2) {
  SetPhrase(options.phrase1, field1);
  SetPhrase(options.phrase2, field2);
  // An empty phrase occurs in every text, so leaving the second one empty would make every
  // readable day a hit when either phrase will do.
  if (options.phrase2[0] == '\0') SetPhrase(options.phrase2, kNoSecondPhrase);
}

bool PhraseOccurs(std::string_view text, const char (&phrase)[kPhraseSize]) {
  const std::string_view needle = PhraseText(phrase);
  if (needle.empty()) return true;
  // glibc's memmem is a two-way search with vectorised first-byte scanning,
  // which keeps a 20-year search within the time of a plain grep.
  return ::memmem(text.data(), text.size(), needle.data(), needle.size()) != nullptr;
}

PlainPhrases PreparePlainPhrases(const SearchOptions& options) {
  PlainPhrases plain;
  const char(*typed[2])[kPhraseSize] = {&options.phrase1, &options.phrase2};
  for (int i = 0; i < 2; ++i) {
    const std::optional<std::string> bytes = storage::Utf8ToWindows1252(PhraseText(*typed[i]));
    // An unusable phrase stays empty here and would be found in every text, so usable has to be
    // tested before the phrase is searched for.
    plain.usable[i] = bytes.has_value();
    // Never longer than the UTF-8 it came from, so it fits.
    if (bytes) std::memcpy(plain.phrase[i], bytes->data(), bytes->size());
  }
  return plain;
}

bool DayMatches(const SearchOptions& options, const PlainPhrases& plain, std::string_view fileText) {
  bool occurs[2];
  if (storage::EncodingOf(fileText) == storage::FileEncoding::Utf8) {
    fileText = storage::WithoutUtf8Mark(fileText);
    occurs[0] = PhraseOccurs(fileText, options.phrase1);
    // Only looked for when it can decide the day.
    occurs[1] = (options.bothPhrases != 0) == occurs[0] && PhraseOccurs(fileText, options.phrase2);
  } else {
    occurs[0] = plain.usable[0] && PhraseOccurs(fileText, plain.phrase[0]);
    occurs[1] = (options.bothPhrases != 0) == occurs[0] && plain.usable[1] &&
                PhraseOccurs(fileText, plain.phrase[1]);
  }
  // occurs[1] may be false only because the second phrase was not looked for. The result holds all
  // the same: with bothPhrases 0 and the first found, "or" is already true; with bothPhrases 1 and
  // the first absent, "and" is already false.
  return options.bothPhrases != 0 ? occurs[0] && occurs[1] : occurs[0] || occurs[1];
}

bool DayMatches(const SearchOptions& options, std::string_view fileText) {
  return DayMatches(options, PreparePlainPhrases(options), fileText);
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
