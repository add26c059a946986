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
#include "sync/prepare_files_sync.h"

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
  // 2100, ...: the calendar has a leap day every fourth year): left out of
  // the sync, as the export leaves them out. As the last items() counted.
  int datesLeftOut() const { return datesLeftOut_; }

 private:
  enum class Kind { Note, Day, Series };
  struct Location {
    Kind kind = Kind::Series;
    calendar::Date date;
    int hour = 0;    // Note: the slot's hour [0, 23]
    int slot = 0;    // Note: the slot [0, 11]
    int minute = 0;  // Note: its minute, as FiledText::Time gives it
    bool placed = false;  // the UID comes from the places file
  };
  static Location SeriesLocation() {
    Location at;
    at.kind = Kind::Series;
    return at;
  }
  using SlotKey = std::tuple<calendar::Date, int, int>;  // day, hour, slot
  struct Found;  // what the data files hold, while they are indexed

  static LocalPut Failed(std::string error);
  // Nothing was written for this item; the others can still be filed.
  static LocalPut NoRoom(std::string error);

  // files_local_compare.cpp: whether a note here stands at the server's
  // time: the same, or the next free slot it was filed in for that time.
  bool sameNoteTime(const IncomingItem& here, const IncomingItem& there) const;

  // files_local_index.cpp
  bool index(std::map<std::string, std::string>* items, std::string& error);
  bool readPlaces(Places& saved, std::string& error);
  bool readSeries(Found& found, std::string& error);
  bool readNotes(const std::vector<calendar::YearMonth>& months, Found& found, std::string& error);
  bool readDays(const std::vector<calendar::Date>& days, Found& found, std::string& error);
  void keepPlaced(const Places& saved, Found& found);
  void nameTheRest(Found& found);
  void itemTexts(Found& found, std::map<std::string, std::string>& items) const;

  // files_local_notes.cpp, files_local_days.cpp, files_local_series.cpp
  LocalPut putNote(const std::string& uid, const IncomingItem& item);
  // Where the server's note now is, and under which UID.
  LocalPut noteFiled(const std::string& uid, const IncomingItem& item,
                     const std::optional<Location>& old, Location now);
  std::string clearNote(const Location& at);
  LocalPut putDay(const std::string& uid, const IncomingItem& item);
  std::string clearDay(const Location& at);
  LocalPut putSeries(const std::string& uid, const IncomingItem& item);
  std::string clearSeries(const std::string& uid);

  // files_local_side.cpp
  void forget(const std::string& uid);
  // Takes what uid held before away from where it was, when that is not
  // where it now is.
  // now: where it is now, or none when it joined another entry.
  std::string clearOld(const std::string& uid, const std::optional<Location>& old,
                       const std::optional<Location>& now);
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
  int datesLeftOut_ = 0;
};

}  // namespace calsync
