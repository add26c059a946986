/*
 * Turns the month files of two months into reminders and notes the stamp each file had. Read fills
 * months_, stamps_ and unreadable_, then sets read_; Changed takes fresh stamps and compares them
 * with those. Index 0 is today's month and index 1 the next, in both arrays.
 */
#include "reminders/rules/month_scan.h"

#include "notes/month_notes_file.h"
#include "notes/month_notes_records.h"
#include "storage/whole_file.h"

namespace reminders {

MonthScan::MonthScan(std::string dataDirectory) : dataDirectory_(std::move(dataDirectory)) {}

std::vector<Reminder> MonthScan::Read(const calendar::Date& today) {
  const MonthsAhead months = MonthsToRead(today);
  months_[0] = months.first;
  months_[1] = months.second;
  unreadable_.clear();
  std::vector<Reminder> reminders;
  const auto store = std::make_unique<notes::NotesStore>();
  ReadMonth(*store, months_[0], reminders, 0);
  ReadMonth(*store, months_[1], reminders, 1);
  read_ = true;
  return reminders;
}

void MonthScan::ReadMonth(notes::NotesStore& store, const calendar::YearMonth& month,
                          std::vector<Reminder>& out, int which) {
  // Both months go through one store, so notes left from the first could be told again under the
  // second's dates.
  notes::EmptyNotes(store);
  const std::string path = notes::MonthNotesFileName(dataDirectory_, month);
  std::string bytes;
  const storage::FileRead read = storage::ReadWholeFile(path, bytes);
  stamps_[which] = read.stamp;
  if (read.status == storage::ReadStatus::Failed) {
    unreadable_.push_back(path);
    // Changed compares with StampOfPath, so a failed file's stamp comes from that same call.
    stamps_[which] = storage::StampOfPath(path);
    return;
  }
  if (read.status != storage::ReadStatus::Read) return;
  notes::ReadMonthNotesRecords(store, bytes);
  AppendMonthReminders(store, month, out);
}

bool MonthScan::Changed(const calendar::Date& today) const {
  if (!read_) return true;
  const MonthsAhead months = MonthsToRead(today);
  // The second month follows from the first, so comparing the first is enough.
  if (months.first != months_[0]) return true;
  for (int which = 0; which < 2; ++which) {
    const storage::FileStamp now =
        storage::StampOfPath(notes::MonthNotesFileName(dataDirectory_, months_[which]));
    if (now != stamps_[which]) return true;
  }
  return false;
}

}  // namespace reminders
