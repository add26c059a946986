#include "exchange/import_events.h"

#include <QCryptographicHash>
#include <set>

#include "notes/events_limits.h"
#include "notes/events_series.h"
#include "notes/events_text.h"
#include "notes/note_time.h"
#include "notes/revisions.h"

namespace exchange {

namespace {

// A short, stable name of one version of a series.
std::string Fingerprint(const std::string& seriesText) {
  const QByteArray digest =
      QCryptographicHash::hash(QByteArray::fromStdString(seriesText), QCryptographicHash::Sha256);
  // The 16 hex digits are the first 8 of the digest's 32 bytes. They are part of the stored keys,
  // so another length or hash would make versions imported before look new.
  return digest.toHex().left(16).toStdString();
}

// The components as the events file will hold them: copies, with the UID
// given when the file gave none.
std::vector<ical::Component> CopiesOf(const PlannedSeries& series, const std::string& uid) {
  std::vector<ical::Component> copies;
  for (icalcomponent* component : series.components) {
    copies.emplace_back(icalcomponent_new_clone(component));
    if (series.uid.empty()) icalcomponent_set_uid(copies.back().get(), uid.c_str());
  }
  return copies;
}

PreviewRow PreviewOf(const PlannedSeries& series, bool updated) {
  PreviewRow entry;
  entry.date = series.first;
  entry.allDay = series.allDay;
  entry.eventsFile = true;
  entry.repeat = series.repeats;
  entry.updated = updated;
  entry.text = series.summary;
  if (!series.allDay) {
    entry.minuteOfDay = series.hour * 60 + series.minute;
    entry.time = notes::TimeText(series.hour, series.minute);
  }
  return entry;
}

std::string Refusal(const std::string& why) {
  return why + "\nThe file to import holds repeating or all-day events, which go into that file, "
               "so nothing was imported.";
}

// The import's series on their way into the events file: what it put and
// counted, and the keys it records once they are saved.
struct SeriesFiling {
  explicit SeriesFiling(notes::EventsStore& store) : put(store) {}
  notes::SeriesPut put;
  std::set<std::string> putHere;  // UIDs this import put
  ImportSummary counts;
  std::vector<std::string> keys;
};

// Puts one series of the file unless this version was imported before, is
// there already or is older than the events file's; false when the events
// file would pass the entries it holds.
bool FileOne(const PlannedSeries& planned, const ImportedUids& uids, SeriesFiling& filing,
             ImportPreview* dryRun) {
  ImportSummary& counts = filing.counts;
  const std::string fingerprint = Fingerprint(notes::SeriesText(planned.components));
  // A file that gives none gets one of its version: the same file again is known.
  const std::string uid = planned.uid.empty() ? "import-" + fingerprint + "@vespria" : planned.uid;
  // The version as imported: what was made of it here since (edited,
  // deleted) stays until the file brings another version.
  const std::string key = KeyText(uid) + " series-" + fingerprint;
  if (uids.Contains(key)) {
    ++counts.alreadyThere;
    return true;
  }
  std::vector<ical::Component> copies = CopiesOf(planned, uid);
  std::vector<icalcomponent*> incoming;
  for (const ical::Component& copy : copies) incoming.push_back(copy.get());
  const std::vector<icalcomponent*>& there = filing.put.Components(uid);
  if (!there.empty() && notes::SeriesText(there) == notes::SeriesText(incoming)) {
    // Put by this import already: the file gives it twice (two events without a UID alike).
    ++(filing.putHere.count(uid) != 0 ? counts.repeatedInFile : counts.alreadyThere);
    filing.keys.push_back(key);
    return true;
  }
  if (!there.empty() && notes::IsNewerSeries(there, incoming)) {
    ++counts.olderRevisions;
    return true;
  }
  filing.keys.push_back(key);
  filing.putHere.insert(uid);
  const bool updated = !there.empty();
  filing.put.Put(uid, std::move(copies), planned.zones);
  // Stopped at once: a hostile file of many events costs no more than this.
  if (filing.put.ComponentCount() > notes::kMaxEventsComponents) return false;
  ++(planned.repeats ? (updated ? counts.repeatsUpdated : counts.repeatsAdded)
                     : (updated ? counts.allDayUpdated : counts.allDayAdded));
  if (dryRun) dryRun->EventNote(PreviewOf(planned, updated));
  return true;
}

// Saves the changed events file, unless it would pass its size or this is a
// dry run; false, with the refusal in summary, when it is not saved.
bool SaveFiled(notes::EventsStore& store, const std::string& dataDirectory, ImportSummary& summary,
               ImportPreview* dryRun) {
  if (static_cast<std::int64_t>(notes::EventsText(store.calendar.get()).size()) >
      notes::kMaxEventsFileBytes) {
    summary.Refuse("The repeating and all-day notes would pass the 10 MB that " +
                   notes::EventsFileName(dataDirectory) +
                   " holds. Import a shorter period (--from, --to). Nothing was imported.");
    return false;
  }
  if (dryRun) return true;
  if (const notes::EventsResult saved = notes::SaveEvents(store, dataDirectory); !saved.ok) {
    summary.Refuse(saved.error +
                   "\n\nThe import stopped there; nothing was saved. Import the "
                   "file again once the cause is gone.");
    return false;
  }
  return true;
}

void AddSeriesCounts(const ImportSummary& counts, ImportSummary& summary) {
  summary.repeatsAdded += counts.repeatsAdded;
  summary.repeatsUpdated += counts.repeatsUpdated;
  summary.allDayAdded += counts.allDayAdded;
  summary.allDayUpdated += counts.allDayUpdated;
  summary.alreadyThere += counts.alreadyThere;
  summary.repeatedInFile += counts.repeatedInFile;
  summary.olderRevisions += counts.olderRevisions;
}

}  // namespace

bool FileSeries(const std::string& dataDirectory, const std::vector<PlannedSeries>& series,
                ImportedUids& uids, ImportSummary& summary, ImportPreview* dryRun) {
  if (series.empty()) return true;
  notes::EventsStore store;
  if (const notes::EventsResult read = notes::LoadEvents(store, dataDirectory); !read.ok) {
    summary.Refuse(Refusal(read.error));
    return false;
  }
  SeriesFiling filing(store);
  for (const PlannedSeries& planned : series) {
    if (!FileOne(planned, uids, filing, dryRun)) {
      summary.Refuse("The repeating and all-day notes would pass the " +
                     std::to_string(notes::kMaxEventsComponents) + " entries that " +
                     notes::EventsFileName(dataDirectory) +
                     " holds. Import a shorter period (--from, --to). Nothing was imported.");
      return false;
    }
  }
  if (store.changed && !SaveFiled(store, dataDirectory, summary, dryRun)) return false;
  AddSeriesCounts(filing.counts, summary);
  for (const std::string& key : filing.keys) uids.Add(key);
  return true;
}

}  // namespace exchange
