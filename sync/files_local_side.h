#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "calendar/date.h"
#include "ical/local_time.h"
#include "sync/local_items.h"
#include "sync/local_side.h"
#include "sync/places_file.h"

namespace notes {
struct NotesStore;
}
namespace diary {
struct DiaryTextBlock;
}

namespace calsync {

// The local side of a sync over a data directory: every note of the month
// files is one item (a VEVENT), every repeat or all-day note of the events
// file one item with its changed days, every diary day one VJOURNAL. A note
// or day that came from the server keeps the server's UID through the
// account's places file. Files are written only with the layers' own atomic
// saves, and one that cannot be read is never written over: items() then
// fails, so nothing is synced rather than its items looking deleted.
class FilesLocalSide : public LocalSide {
 public:
  // placesPath: PlacesPath(dataDirectory, account key); minuteStep: the
  // schedule's, each note's DURATION.
  FilesLocalSide(std::string dataDirectory, std::string placesPath, int minuteStep);
  ~FilesLocalSide() override;

  bool items(std::map<std::string, std::string>& items, std::string& error) override;
  LocalPut put(const std::string& uid, const std::string& serverText) override;
  std::string remove(const std::string& uid) override;
  void conflict(const ConflictItem& item) override;
  // A note keeps only its day, time and 24 characters: the texts are the
  // same when the server's would leave those as they are (or where the
  // server's time was taken and the note sits in the next free slot).
  bool sameAsLocal(const std::string& localText, const std::string& serverText) const override;
  // A note or diary day changed here goes up as the server's item with the
  // time, words or text changed here put in: what a note cannot keep (a
  // place, alarms, a longer summary) stays on the server.
  std::string textForServer(const std::string& localText, const std::string& serverText) const override;

  // The items changed on both sides, for the caller to list or ask about.
  const std::vector<ConflictItem>& conflicts() const { return conflicts_; }
  // Files written (month files, diary days, the events file, the places).
  int writes() const { return writes_; }
  // Notes and diary days on a day other calendars lack (29 February 1900,
  // 2100, ...: the calendar has a leap day every fourth year): left out.
  int leftOut() const { return leftOut_; }

 private:
  enum class Kind { Note, Day, Series };
  struct Location {
    Kind kind = Kind::Series;
    calendar::Date date;
    int hour = 0;    // Note: the slot's hour [0, 23]
    int slot = 0;    // Note: the slot [0, 11]
    int minute = 0;  // Note: the time its text names
    bool placed = false;  // the UID comes from the places file
  };
  static Location SeriesLocation() {
    Location at;
    at.kind = Kind::Series;
    return at;
  }
  using SlotKey = std::tuple<calendar::Date, int, int>;  // day, hour, slot

  // Whether a note here stands at the server's time: the same, or the next
  // free slot it was filed in for that time.
  bool sameNoteTime(const IncomingItem& here, const IncomingItem& there) const;
  bool index(std::map<std::string, std::string>* items, std::string& error);
  void forget(const std::string& uid);
  LocalPut putNote(const std::string& uid, const IncomingItem& item);
  LocalPut putDay(const std::string& uid, const IncomingItem& item);
  LocalPut putSeries(const std::string& uid, const IncomingItem& item);
  // Takes what uid held before away from where it was, when that is not
  // where it now is.
  // now: where it is now, or none when it joined another entry.
  std::string clearOld(const std::string& uid, const std::optional<Location>& old,
                       const std::optional<Location>& now);
  std::string clearNote(const Location& at);
  std::string clearDay(const Location& at);
  std::string clearSeries(const std::string& uid);
  std::string savePlaces();

  std::string data_;
  std::string placesPath_;
  int minuteStep_;
  ical::LocalZone zone_;
  std::unique_ptr<notes::NotesStore> store_;
  std::unique_ptr<diary::DiaryTextBlock> block_;

  bool indexed_ = false;
  Places places_;  // as saved, without places no note or day holds any more
  std::optional<Places> placesOnDisk_;  // what the file holds, when known
  std::map<std::string, Location> where_;  // by UID
  std::map<SlotKey, std::string> noteOwner_;
  std::map<calendar::Date, std::string> dayOwner_;

  std::vector<ConflictItem> conflicts_;
  int writes_ = 0;
  int leftOut_ = 0;
};

// Before a sync with FilesLocalSide. The places file must be whole whenever
// the sync state is: when it is missing or damaged the state is removed too,
// so the sync matches both sides again by UID and text (adding no duplicate,
// deleting nothing); a missing places file is made (empty). error: the
// sync cannot run (the places file cannot be read or made).
struct PreparedSync {
  std::string error;
  std::string notice;  // what was done, for the user; empty when nothing
};
PreparedSync PrepareFilesSync(const std::string& statePath, const std::string& placesPath);

}  // namespace calsync
