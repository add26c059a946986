#include "diary/diary_buffers.h"
#include "diary/diary_file_name.h"
#include "diary/diary_text.h"
#include "ical/uids.h"
#include "storage/text_encoding.h"
#include "sync/files_local_side.h"

// The local side's diary days: the server's journal entry as a day's text
// (or joined to the text the day has), and a day emptied.
namespace calsync {

LocalPut FilesLocalSide::putDay(const std::string& uid, const IncomingItem& item) {
  const auto known = where_.find(uid);
  const std::optional<Location> old =
      known == where_.end() ? std::nullopt : std::optional<Location>(known->second);
  const std::string path = diary::MakeDiaryFileName(data_, item.date);
  const diary::DiaryLoad load = diary::LoadDiaryText(path, *block_);
  if (load.status == diary::DiaryReadStatus::Failed)
    return Failed(load.error + "; nothing was written there");
  if (load.shortened) {
    return Failed("the diary of " + calendar::IsoText(item.date) + " (" + path +
                  ") holds more than the diary shows; it is not written over");
  }
  const std::string existing = storage::FileTextToUtf8(diary::DiaryText(*block_));
  const auto owner = dayOwner_.find(item.date);
  const bool another = !existing.empty() && (owner == dayOwner_.end() || owner->second != uid);
  std::string text = item.dayText;
  bool owns = true;
  if (another) {
    const bool ownerFromServer =
        owner == dayOwner_.end() || (where_.count(owner->second) && where_[owner->second].placed);
    if (existing == item.dayText && !ownerFromServer) {
      forget(owner->second);  // the same words under another UID: this entry takes the day
    } else {
      // The day is another entry's: this one's words join it, as the import
      // adds a journal entry to a day, and the entry of its own goes.
      owns = false;
      text = existing.find(item.dayText) == std::string::npos ? existing + "\r\n\r\n" + item.dayText
                                                              : existing;
    }
  }
  if (text != existing) {
    const std::string bytes = storage::Utf8ToFileText(text);
    if (bytes.size() > static_cast<std::size_t>(diary::kLongestDiaryText)) {
      return Failed(
          "the diary entry of " + calendar::IsoText(item.date) +
          " from the server is longer than a diary day holds; nothing was written for it");
    }
    const diary::DiarySave saved = diary::SaveDiaryText(path, bytes);
    if (!saved.ok) return Failed(saved.error);
    ++writes_;
  }
  const Location now{Kind::Day, item.date, 0, 0, 0, uid != ical::DiaryUid(item.date)};
  if (std::string error = clearOld(uid, old, owns ? std::optional<Location>(now) : std::nullopt);
      !error.empty()) {
    return Failed(error);
  }
  forget(uid);
  if (owns) {
    where_[uid] = now;
    dayOwner_[item.date] = uid;
    if (now.placed) places_.days[uid] = item.date;
  }
  if (std::string error = savePlaces(); !error.empty()) return Failed(error);
  // Joined to another day's entry, it has no item of its own any more: the
  // next sync sees it gone here.
  return LocalPut{{}, owns ? DayItemText(uid, item.date, text) : std::string()};
}

std::string FilesLocalSide::clearDay(const Location& at) {
  const std::string path = diary::MakeDiaryFileName(data_, at.date);
  const diary::DiaryLoad load = diary::LoadDiaryText(path, *block_);
  if (load.status == diary::DiaryReadStatus::Failed) return load.error;
  if (load.status == diary::DiaryReadStatus::Missing) return {};
  if (load.shortened) {
    return "the diary of " + calendar::IsoText(at.date) + " (" + path +
           ") holds more than the diary shows; it is not removed";
  }
  const diary::DiarySave saved = diary::SaveDiaryText(path, std::string_view());
  if (!saved.ok) return saved.error;
  ++writes_;
  return {};
}

}  // namespace calsync
