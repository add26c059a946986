#include "exchange/import_filing.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include "diary/diary_buffers.h"
#include "diary/diary_file_name.h"
#include "diary/diary_text.h"
#include "exchange/import_events.h"
#include "notes/clipboard_rules.h"
#include "notes/month_notes_file.h"
#include "notes/note_placing.h"
#include "notes/note_time.h"
#include "storage/text_encoding.h"

namespace exchange {

namespace {

// What the note dialog would file for a summary: its first 24 characters,
// no half character and no blanks at the end (a saved month drops those).
std::string NoteOf(const std::string& summary) {
  // Cut at whole characters, as a paste is.
  std::string note = notes::PastedNote(summary);
  note.erase(note.find_last_not_of(' ') + 1);
  return note;
}

std::string NamedNote(const PlannedNote& note) {
  return "\"" + note.summary + "\" on " + calendar::IsoText(note.date);
}

// Counts of one month or day, taken into the summary once it is saved.
struct Tally {
  int added = 0;
  int moved = 0;
  int cut = 0;
  int alreadyThere = 0;
  int repeated = 0;
  std::vector<std::string> keys;
};

enum class Placed { Added, Moved, AlreadyThere, HourFull, DayFull, MonthFull };

// Files one note where the notes place it: at its own time, or the next free
// slot of its hour; an all-day note at the first free slot of its day. Its
// time goes to filedAt as minutes of the day (a note already there: its time).
Placed PlaceNote(notes::NotesStore& store, const PlannedNote& planned, const std::string& note,
                 int& filedAt) {
  const std::optional<notes::TimeOfDay> time =
      planned.allDay ? std::nullopt : std::optional(notes::TimeOfDay{planned.hour, planned.minute});
  const notes::PlacedNote place = notes::PlaceNote(store, planned.date, time, note);
  filedAt = place.hour * 60 + place.minute;
  switch (place.placing) {
    case notes::Placing::Filed:
      return place.moved ? Placed::Moved : Placed::Added;
    case notes::Placing::AlreadyThere:
      return Placed::AlreadyThere;
    case notes::Placing::Full:
      return planned.allDay ? Placed::DayFull : Placed::HourFull;
    case notes::Placing::StoreFull:
      break;
  }
  return Placed::MonthFull;
}

PreviewRow PreviewOf(const PlannedNote& planned, const std::string& note, int filedAt,
                       bool moved) {
  PreviewRow entry;
  entry.date = planned.date;
  entry.minuteOfDay = filedAt;
  entry.time = notes::TimeText(filedAt / 60, filedAt % 60);
  entry.text = note;
  entry.allDay = planned.allDay;
  entry.moved = moved;
  return entry;
}

PreviewRow PreviewOf(const calendar::Date& date, const std::string& added, bool extended) {
  PreviewRow entry;
  entry.date = date;
  entry.diary = true;
  entry.text = added.substr(0, added.find_first_of("\r\n"));
  entry.extended = extended;
  return entry;
}

std::string StoppedText(const std::string& what, const ImportSummary& summary) {
  // The events file is saved before the months.
  const int events = summary.repeatsAdded + summary.repeatsUpdated + summary.allDayAdded +
                     summary.allDayUpdated;
  return what + "\n\nThe import stopped there. Saved before the stop: " +
         std::to_string(summary.notesAdded) + " notes, " +
         (events > 0 ? CountText(events, "repeating or all-day note", "repeating and all-day notes") + ", "
                     : "") +
         std::to_string(summary.daysAdded + summary.daysExtended) +
         " diary days. Import the file again once the cause is gone: what was saved is not "
         "added twice.";
}

class Filer {
 public:
  Filer(const std::string& dataDirectory, ImportedUids& uids, ImportSummary& summary,
        ImportPreview* dryRun)
      : dataDirectory_(dataDirectory), uids_(uids), summary_(summary), dryRun_(dryRun) {}

  // False once a file could not be read or saved.
  bool FileMonth(const PlannedNote* first, const PlannedNote* last) {
    const notes::FileResult read =
        notes::LoadMonthNotes(*store_, dataDirectory_, first->date.Month());
    if (!read.ok) {
      summary_.Refuse(StoppedText("The notes could not be read from " + read.fileName + ":\n" +
                                      read.error,
                                  summary_));
      return false;
    }
    Tally tally;
    for (const PlannedNote* planned = first; planned != last; ++planned) FileNote(*planned, tally);
    if (notes::NotesChanged(*store_) && !dryRun_) {
      const notes::FileResult saved = notes::SaveMonthNotes(*store_, dataDirectory_);
      if (!saved.ok) {
        summary_.Refuse(StoppedText("The notes could not be saved to " + saved.fileName + ":\n" +
                                        saved.error,
                                    summary_));
        return false;
      }
    }
    summary_.notesAdded += tally.added;
    summary_.moved += tally.moved;
    summary_.cut += tally.cut;
    summary_.alreadyThere += tally.alreadyThere;
    summary_.repeatedInFile += tally.repeated;
    for (const std::string& key : tally.keys) uids_.Add(key);
    return true;
  }

  bool FileDay(const PlannedDay* first, const PlannedDay* last) {
    const calendar::Date& date = first->date;
    const std::string path = diary::MakeDiaryFileName(dataDirectory_, date);
    const diary::DiaryLoad load = diary::LoadDiaryText(path, *block_);
    if (load.status == diary::DiaryReadStatus::Failed) {
      summary_.Refuse(StoppedText(load.error, summary_));
      return false;
    }
    // The day as text: its file holds Windows-1252, or UTF-8 after its mark.
    const std::string before = storage::FileTextToUtf8(diary::DiaryText(*block_));
    std::string text = before;
    Tally tally;
    for (const PlannedDay* planned = first; planned != last; ++planned) {
      const std::string name = "the diary entry of " + calendar::IsoText(date);
      if (!seen_.insert(planned->key).second) {
        ++tally.repeated;
        continue;
      }
      if (uids_.Contains(planned->key) || text.find(planned->text) != std::string::npos) {
        // Not in the day before this import: the file gives the text twice.
        const bool wasThere =
            uids_.Contains(planned->key) || before.find(planned->text) != std::string::npos;
        ++(wasThere ? tally.alreadyThere : tally.repeated);
        tally.keys.push_back(planned->key);
        continue;
      }
      if (load.shortened) {
        // Its file holds more than a day's text: writing it would cut it.
        summary_.Skip(skip::kDayFileTooLong, name);
        continue;
      }
      const std::string longer = text.empty() ? planned->text : text + "\r\n\r\n" + planned->text;
      // The limit counts the bytes the file will hold.
      if (storage::Utf8ToFileText(longer).size() > static_cast<std::size_t>(diary::kLongestDiaryText)) {
        summary_.Skip(skip::kDayTooLong, name);
        continue;
      }
      text = longer;
      tally.keys.push_back(planned->key);
    }
    if (text != before) {
      if (dryRun_) {
        // The new text begins after the day's own and its blank line.
        dryRun_->Day(PreviewOf(date, text.substr(before.empty() ? 0 : before.size() + 4),
                               !before.empty()));
      } else if (const diary::DiarySave saved =
                     diary::SaveDiaryText(path, storage::Utf8ToFileText(text));
                 !saved.ok) {
        summary_.Refuse(StoppedText(saved.error, summary_));
        return false;
      }
      ++(before.empty() ? summary_.daysAdded : summary_.daysExtended);
    }
    summary_.alreadyThere += tally.alreadyThere;
    summary_.repeatedInFile += tally.repeated;
    for (const std::string& key : tally.keys) uids_.Add(key);
    return true;
  }

 private:
  // Files one note of the month into the store, unless the file gave it
  // before or an import did; counts it in tally, or as skipped when its
  // hour, day or month is full.
  void FileNote(const PlannedNote& planned, Tally& tally) {
    if (!seen_.insert(planned.key).second) {
      ++tally.repeated;
      return;
    }
    if (uids_.Contains(planned.key)) {
      ++tally.alreadyThere;
      return;
    }
    const std::string note = NoteOf(planned.summary);
    int filedAt = 0;
    const Placed placed = PlaceNote(*store_, planned, note, filedAt);
    switch (placed) {
      case Placed::Added: ++tally.added; break;
      case Placed::Moved:
        ++tally.added;
        ++tally.moved;
        break;
      case Placed::AlreadyThere:
        // Nothing was filed, so nothing was cut; its key is kept all the same.
        // Filed by this import: the file gives the same note twice.
        ++(filedHere_.count(SlotKey(planned.date, filedAt / 60)) != 0
               ? tally.repeated
               : tally.alreadyThere);
        tally.keys.push_back(planned.key);
        return;
      case Placed::HourFull: summary_.Skip(skip::kHourFull, NamedNote(planned)); return;
      case Placed::DayFull: summary_.Skip(skip::kDayFull, NamedNote(planned)); return;
      case Placed::MonthFull: summary_.Skip(skip::kMonthFull, NamedNote(planned)); return;
    }
    if (note.size() < planned.summary.size()) ++tally.cut;
    tally.keys.push_back(planned.key);
    filedHere_.insert(SlotKey(planned.date, filedAt / 60));
    if (dryRun_) dryRun_->Note(PreviewOf(planned, note, filedAt, placed == Placed::Moved));
  }

  static std::string SlotKey(const calendar::Date& date, int hour) {
    return calendar::IsoText(date) + " " + std::to_string(hour);
  }

  const std::string& dataDirectory_;
  ImportedUids& uids_;
  ImportSummary& summary_;
  ImportPreview* dryRun_;  // when set, nothing is written
  // Keys met in this file: a second component with the same UID and
  // occurrence is the file repeating itself, not something imported before.
  std::set<std::string> seen_;
  std::set<std::string> filedHere_;  // the day and hour of each note this import filed
  // Each is large: one of each for the whole import.
  std::unique_ptr<notes::NotesStore> store_ = std::make_unique<notes::NotesStore>();
  std::unique_ptr<diary::DiaryTextBlock> block_ = std::make_unique<diary::DiaryTextBlock>();
};

}  // namespace

void FilePlan(const std::string& dataDirectory, ImportPlan& plan, ImportedUids& uids,
              ImportSummary& summary, ImportPreview* dryRun) {
  // The events file first: when it cannot be read, nothing at all is filed.
  if (!FileSeries(dataDirectory, plan.series, uids, summary, dryRun)) return;
  // Timed notes of a day before its all-day ones, which take the free slots left.
  std::stable_sort(plan.notes.begin(), plan.notes.end(), [](const PlannedNote& a, const PlannedNote& b) {
    return std::tie(a.date, a.allDay, a.hour, a.minute) < std::tie(b.date, b.allDay, b.hour, b.minute);
  });
  std::stable_sort(plan.days.begin(), plan.days.end(),
                   [](const PlannedDay& a, const PlannedDay& b) { return a.date < b.date; });
  Filer filer(dataDirectory, uids, summary, dryRun);
  for (auto first = plan.notes.begin(); first != plan.notes.end();) {
    const auto last = std::find_if(first, plan.notes.end(), [&first](const PlannedNote& n) {
      return n.date.Month() != first->date.Month();
    });
    if (!filer.FileMonth(&*first, &*first + (last - first))) return;
    first = last;
  }
  for (auto first = plan.days.begin(); first != plan.days.end();) {
    const auto last = std::find_if(first, plan.days.end(),
                                   [&first](const PlannedDay& d) { return d.date != first->date; });
    if (!filer.FileDay(&*first, &*first + (last - first))) return;
    first = last;
  }
}

}  // namespace exchange
