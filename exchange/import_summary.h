#pragma once
#include <string>
#include <vector>

namespace exchange {

// Why an event or entry of a file was not filed.
namespace skip {
inline constexpr const char* kHourFull = "its hour had no free time left";
inline constexpr const char* kDayFull = "its day had no free time left";
inline constexpr const char* kMonthFull = "its month holds 1000 notes already";
inline constexpr const char* kOutsideYears = "its date lies outside the years 1000 to 9999";
inline constexpr const char* kNoStart = "it has no valid start date";
inline constexpr const char* kNoText = "it has no summary or text";
inline constexpr const char* kCancelled = "it is cancelled";
inline constexpr const char* kRepeatsTooOften = "it repeats too often to be expanded";
inline constexpr const char* kDayTooLong = "its day's diary text would pass 63,999 bytes";
inline constexpr const char* kDayFileTooLong = "its day's diary file holds more than the diary shows";
}  // namespace skip

struct SkipReason {
  std::string reason;
  int count = 0;
};

// What an import did, for the summary box or standard output.
struct [[nodiscard]] ImportSummary {
  bool ok = true;
  std::string error;  // refused, or stopped by a failed save: why, and how far it got
  int notesAdded = 0;      // notes filed in the month files
  // Notes of the events file (VESPRDAT/EVENTS.ICS), one for each repeating
  // or all-day event; updated: replaced by the file's changed version.
  int repeatsAdded = 0;
  int repeatsUpdated = 0;
  int allDayAdded = 0;    // all-day notes that do not repeat
  int allDayUpdated = 0;
  int daysAdded = 0;      // diary days that had no text
  int daysExtended = 0;   // diary days whose text got the entry after a blank line
  int moved = 0;          // notes filed at a later free time of their hour: theirs was taken
  int cut = 0;            // summaries longer than a note's 24 characters, cut to them
  int alreadyThere = 0;   // imported before, or the same note, text or series is there
  int repeatedInFile = 0; // a component whose UID and occurrence came earlier in the same file
  int olderRevisions = 0; // a copy of a UID left out for a newer revision (in the file or already there)
  int tasks = 0;          // VTODOs: the calendar keeps no tasks
  int outsidePeriod = 0;  // events and entries outside the period, a repeating event as one
  // Events whose repeat rule could not be read, filed without it: the first
  // few by name and rule.
  int rulesNotRead = 0;
  std::vector<std::string> firstRulesNotRead;
  std::vector<SkipReason> skipped;        // by reason, in the order first met
  std::vector<std::string> firstSkipped;  // the first few, by name and date

  // Counts one skipped event or entry; name is what the user knows it by,
  // such as "\"Dentist\" on 2026-12-17".
  void Skip(const std::string& reason, const std::string& name);
  int SkippedCount() const;
  // Counts one event filed without its rule, which could not be read.
  void RuleNotRead(const std::string& name, const std::string& rule);
  void Refuse(const std::string& why);
};

inline constexpr std::size_t kFirstSkippedShown = 5;

// "1 repeat rule could not be read: ..." and the first few by name, or "".
std::string RulesNotReadText(const ImportSummary& summary);

// "  2 because it is cancelled" and so on: the skipped by reason, a line each.
std::string SkipReasonsText(const ImportSummary& summary);

// The summary in words, one fact a line.
std::string ImportSummaryText(const ImportSummary& summary);

// "1 note" or "3 notes": the count and the word for it.
std::string CountText(int count, const char* one, const char* many);

}  // namespace exchange
