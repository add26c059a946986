#include "exchange/import_preview.h"

#include <algorithm>
#include <tuple>

namespace exchange {

void ImportPreview::Note(PreviewRow entry) {
  allDayNotes += entry.allDay ? 1 : 0;
  // Notes come by date, each day's timed ones before its all-day ones, which
  // may land earlier in the day: keep the whole day the last one kept falls on.
  if (notes_.size() < kFirstPreviewed || notes_.back().date == entry.date) {
    notes_.push_back(std::move(entry));
  }
}

void ImportPreview::Day(PreviewRow entry) {
  if (days_.size() < kFirstPreviewed) days_.push_back(std::move(entry));
}

void ImportPreview::EventNote(PreviewRow entry) {
  // They come in the file's order: the first few by date are sorted out at the end.
  events_.push_back(std::move(entry));
}

void ImportPreview::Finish() {
  first = std::move(notes_);
  first.insert(first.end(), days_.begin(), days_.end());
  first.insert(first.end(), events_.begin(), events_.end());
  days_.clear();
  events_.clear();
  // A day's all-day notes first, its diary text after its notes, as the
  // day's window shows them.
  std::stable_sort(first.begin(), first.end(), [](const PreviewRow& a, const PreviewRow& b) {
    const bool aAllDay = a.eventsFile && a.allDay;
    const bool bAllDay = b.eventsFile && b.allDay;
    return std::tie(a.date, a.diary, bAllDay, a.minuteOfDay) <
           std::tie(b.date, b.diary, aAllDay, b.minuteOfDay);
  });
  if (first.size() > kFirstPreviewed) first.resize(kFirstPreviewed);
}

namespace {

// "Would add:" and what the import would add, a count a line.
std::string AdditionsText(const ImportPreview& preview) {
  const ImportSummary& summary = preview.summary;
  std::string text = "Would add:\n";
  text += "  " + CountText(summary.notesAdded, "note", "notes") + "\n";
  if (preview.allDayNotes > 0) {
    text += (preview.allDayNotes == 1 ? std::string("    of which 1 is an all-day event")
                                      : "    of which " + std::to_string(preview.allDayNotes) +
                                            " are all-day events") +
            ", at the first free time of the day\n";
  }
  if (summary.repeatsAdded > 0) {
    text += "  " + CountText(summary.repeatsAdded, "repeating note", "repeating notes") + "\n";
  }
  if (summary.allDayAdded > 0) {
    text += "  " + CountText(summary.allDayAdded, "all-day note", "all-day notes") + "\n";
  }
  text += "  " + CountText(summary.daysAdded + summary.daysExtended, "diary day", "diary days");
  if (summary.daysExtended > 0) {
    text += " (" + std::to_string(summary.daysExtended) + " of them added to the day's text)";
  }
  text += "\n";
  return text;
}

// The notes the import would change: updated, moved to a later time, cut.
std::string ChangesText(const ImportSummary& summary) {
  std::string text;
  if (summary.repeatsUpdated > 0) {
    text += CountText(summary.repeatsUpdated, "repeating note", "repeating notes") +
            " would be updated to the file's changed version\n";
  }
  if (summary.allDayUpdated > 0) {
    text += CountText(summary.allDayUpdated, "all-day note", "all-day notes") +
            " would be updated to the file's changed version\n";
  }
  if (summary.moved > 0) {
    text += CountText(summary.moved, "note", "notes") +
            " would go to a later free time of the same hour: " +
            (summary.moved == 1 ? "its own time is taken\n" : "their own times are taken\n");
  }
  if (summary.cut > 0) {
    text += CountText(summary.cut, "summary", "summaries") +
            " would be cut to the 24 characters a note holds\n";
  }
  return text;
}

// What the import would leave out or skip, and why.
std::string LeftOutText(const ImportSummary& summary) {
  std::string text;
  if (summary.alreadyThere > 0) {
    text += CountText(summary.alreadyThere, "event or entry", "events or entries") +
            " already there (imported before): left out\n";
  }
  if (summary.repeatedInFile > 0) {
    text += CountText(summary.repeatedInFile, "event or entry", "events or entries") +
            " given twice in the file: taken once\n";
  }
  if (summary.olderRevisions > 0) {
    text += CountText(summary.olderRevisions, "older revision of an event or entry",
                      "older revisions of events or entries") +
            ": left out, a newer one is taken\n";
  }
  if (summary.outsidePeriod > 0) {
    text += CountText(summary.outsidePeriod, "event or entry", "events or entries") +
            " outside the period: left out\n";
  }
  text += RulesNotReadText(summary);
  if (summary.tasks > 0) text += "not imported: " + CountText(summary.tasks, "task", "tasks") + "\n";
  if (!summary.skipped.empty()) {
    text += CountText(summary.SkippedCount(), "event or entry", "events or entries") +
            " would be skipped:\n";
    text += SkipReasonsText(summary);
  }
  return text;
}

}  // namespace

std::string ImportPreviewText(const ImportPreview& preview) {
  const ImportSummary& summary = preview.summary;
  if (!summary.ok) return summary.error;
  return AdditionsText(preview) + ChangesText(summary) + LeftOutText(summary);
}

}  // namespace exchange
