#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace diary {

// A phrase is at most 49 characters (as a person counts them), in UTF-8 as
// typed, within 196 bytes, and a zero byte.
inline constexpr int kLongestPhrase = 49;
inline constexpr int kPhraseSize = 4 * kLongestPhrase + 1;
// The periods the options dialog offers, in months; "All" is twenty years.
inline constexpr int kSearchPeriods[] = {1, 2, 3, 6, 12, 24, 36, 60, 240};
inline constexpr int kAllPeriodMonths = 240;
// Stands for an empty second field; nobody is expected to write it.
inline constexpr const char* kNoSecondPhrase = "Nobody^is@going|toenter*a-phrase=like~this#";

// What the options dialog chose. The defaults are what it shows on opening.
struct SearchOptions {
  int16_t periodMonths = 1;        // >= 1; 1, 2, 3, 6, 12, 24, 36, 60 or 240 from the dialog
  int16_t backward = 1;            // 1: toward earlier dates; 0: toward later ones
  int16_t bothPhrases = 0;         // 1: a day needs both phrases; 0: either will do
  char phrase1[kPhraseSize] = {};  // zero-terminated, may be empty
  char phrase2[kPhraseSize] = {};  // zero-terminated; kNoSecondPhrase for an empty field
};

// Sets the phrases from the two fields as typed (UTF-8): each is cut at 49
// characters (and at a zero byte, should one be there); an empty second field
// becomes kNoSecondPhrase, an empty first one stays empty. Blanks are kept.
void SetSearchPhrases(SearchOptions& options, std::string_view field1, std::string_view field2);

// True when phrase's bytes occur in text as one unbroken run, compared byte
// for byte (case counts, nothing is translated). The empty phrase occurs in
// every text. phrase is read up to its zero byte.
bool PhraseOccurs(std::string_view text, const char (&phrase)[kPhraseSize]);

// The phrases as a plain day file holds them: in Windows-1252. A phrase with
// a character that code page lacks has no such form, and no plain file holds
// it. A file in UTF-8 (after the mark, or without it: storage::EncodingOf) is
// matched with the phrases as typed.
struct PlainPhrases {
  char phrase[2][kPhraseSize] = {};
  bool usable[2] = {};
};
PlainPhrases PreparePlainPhrases(const SearchOptions& options);

// True when a day whose file holds fileText is a hit: both phrases occur when
// bothPhrases is 1, either one otherwise, each matched in the file's encoding.
bool DayMatches(const SearchOptions& options, const PlainPhrases& plain, std::string_view fileText);
// The same, preparing the plain phrases for this one day.
bool DayMatches(const SearchOptions& options, std::string_view fileText);

// A message for the window to show; it picks the box and the icon.
struct SearchMessage {
  std::string caption;
  std::string text;
};

// The period ended without a (further) hit; shown with the exclamation icon.
// Both phrases: "Could not find Phrases", phrase1 CR phrase2. Either phrase:
// "Could not find the phrase", phrase1 alone.
SearchMessage NotFoundMessage(const SearchOptions& options);

// The caption of the message shown, with the stop icon, when the block for a
// read cannot be had; its text is the file that was to be read.
inline constexpr const char* kAllocationFailureCaption = "Memory Allocation Failure";
// The caption for a diary file that is there but cannot be read.
inline constexpr const char* kReadFailureCaption = "Diary File Not Read";

}  // namespace diary
