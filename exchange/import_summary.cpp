/*
 * Tallies what an import did and puts the tally into words. Skip, RuleNotRead and Refuse record
 * events while the import runs; the text functions only read the summary, so they can be called at
 * any point. Counts are complete, while the lists of names stop at kFirstSkippedShown, so totals
 * must come from the counts and never from the length of a list.
 */
#include "exchange/import_summary.h"

namespace exchange {

// Reasons are grouped by their exact wording, so two spellings of one reason would make two lines.
// Two cancelled events and one without text give the entries 2 and 1, a SkippedCount of 3 and
// three names in firstSkipped.
void ImportSummary::Skip(const std::string& reason, const std::string& name) {
  bool counted = false;
  for (SkipReason& known : skipped) {
    if (known.reason == reason) {
      ++known.count;
      counted = true;
    }
  }
  // A new reason goes in at the end, after the loop, since growing the vector inside it would
  // invalidate the loop's iterators.
  if (!counted) skipped.push_back({reason, 1});
  if (firstSkipped.size() < kFirstSkippedShown) firstSkipped.push_back(name + ": " + reason);
}

int ImportSummary::SkippedCount() const {
  int count = 0;
  for (const SkipReason& known : skipped) count += known.count;
  return count;
}

// The event is still filed, so it is not added to the skipped reasons and does not raise
// SkippedCount.
void ImportSummary::RuleNotRead(const std::string& name, const std::string& rule) {
  ++rulesNotRead;
  if (firstRulesNotRead.size() < kFirstSkippedShown) {
    firstRulesNotRead.push_back(name + ": RRULE:" + rule);
  }
}

std::string RulesNotReadText(const ImportSummary& summary) {
  if (summary.rulesNotRead == 0) return {};
  std::string text = CountText(summary.rulesNotRead, "repeat rule", "repeat rules") +
                     " could not be read: " + (summary.rulesNotRead == 1 ? "its event is" : "their events are") +
                     " filed without it, on the first day only\n";
  for (const std::string& name : summary.firstRulesNotRead) text += "  " + name + "\n";
  return text;
}

std::string SkipReasonsText(const ImportSummary& summary) {
  std::string text;
  for (const SkipReason& known : summary.skipped) {
    text += "  " + std::to_string(known.count) + " because " + known.reason + "\n";
  }
  return text;
}

// Leaves the counts as they are, so a stopped import can still report what it filed before. A
// second call replaces the first reason.
void ImportSummary::Refuse(const std::string& why) {
  ok = false;
  error = why;
}

// Only 1 takes the singular: 0 gives "0 notes".
std::string CountText(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The lines for notes and diary days appear even at zero; the others need something to report. An
// error comes first, and the counts still follow it.
std::string ImportSummaryText(const ImportSummary& summary) {
  std::string text;
  if (!summary.ok) text += summary.error + "\n\n";
  text += CountText(summary.notesAdded, "note added", "notes added") + "\n";
  const auto updated = [](int count) {
    return count > 0 ? ", " + std::to_string(count) + " updated" : std::string();
  };
  // Either count brings the line up, so with updates alone it reads "0 repeating notes added, 2
  // updated".
  if (summary.repeatsAdded + summary.repeatsUpdated > 0) {
    text += CountText(summary.repeatsAdded, "repeating note added", "repeating notes added") +
            updated(summary.repeatsUpdated) + "\n";
  }
  if (summary.allDayAdded + summary.allDayUpdated > 0) {
    text += CountText(summary.allDayAdded, "all-day note added", "all-day notes added") +
            updated(summary.allDayUpdated) + "\n";
  }
  // The same word is passed twice because "extended" has no separate plural; "skipped:" below does
  // likewise.
  text += CountText(summary.daysAdded, "diary day added", "diary days added") + ", " +
          CountText(summary.daysExtended, "extended", "extended") + "\n";
  if (summary.moved > 0) {
    text += CountText(summary.moved, "event moved", "events moved") +
            " to a later free time of the same hour: their own time was taken\n";
  }
  if (summary.cut > 0) {
    text += CountText(summary.cut, "summary", "summaries") + " cut to the 24 characters a note holds\n";
  }
  if (summary.alreadyThere > 0) {
    text += CountText(summary.alreadyThere, "event or entry", "events or entries") +
            " already there (imported before)\n";
  }
  if (summary.repeatedInFile > 0) {
    text += CountText(summary.repeatedInFile, "event or entry", "events or entries") +
            " given twice in the file, taken once\n";
  }
  if (summary.olderRevisions > 0) {
    text += CountText(summary.olderRevisions, "older revision of an event or entry",
                      "older revisions of events or entries") +
            " left out: a newer one was taken\n";
  }
  if (summary.outsidePeriod > 0) {
    text += CountText(summary.outsidePeriod, "event or entry", "events or entries") +
            " outside the period left out\n";
  }
  text += RulesNotReadText(summary);
  if (summary.tasks > 0) text += "not imported: " + CountText(summary.tasks, "task", "tasks") + "\n";
  if (!summary.skipped.empty()) {
    text += CountText(summary.SkippedCount(), "skipped:", "skipped:") + "\n";
    text += SkipReasonsText(summary);
    text += "First skipped:\n";
    for (const std::string& name : summary.firstSkipped) text += "  " + name + "\n";
  }
  return text;
}

}  // namespace exchange
