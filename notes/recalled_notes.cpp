#include "notes/recalled_notes.h"

#include <unistd.h>


#include "calendar/date_words.h"
#include "calendar/recalled_days.h"
#include "notes/month_notes_file.h"
#include "notes/month_page.h"
#include "storage/data_file_names.h"
#include "storage/open_directory.h"
#include "storage/whole_file.h"

namespace notes {

namespace {

// Whether the month's file is there to read (or there and unreadable), by
// one open relative to the data directory: most years have none.
bool MonthFileThere(int directoryFd, const calendar::YearMonth& month) {
  const std::string name = storage::MonthFileBareName(month);
  const storage::OpenedFile probe = storage::OpenWithoutLooking(directoryFd, name.c_str());
  if (probe.status == storage::ReadStatus::Read) ::close(probe.fd);
  return probe.status != storage::ReadStatus::Missing;
}

}  // namespace

RecalledNotes RecallNotes(NotesStore& scratch, const std::string& dataDirectory,
                          const calendar::Date& day) {
  RecalledNotes found;
  const storage::OpenDirectory directory(dataDirectory);
  if (directory.fd() < 0) {
    if (std::string why = directory.unreadable(); !why.empty()) found.unreadable.push_back(why);
    return found;
  }
  // 28 February may recall two days of one year: its month file is read once.
  int readYear = 0;
  bool readOk = false;
  calendar::ForEachRecalledDay(day, [&](const calendar::Date& date) {
    if (date.year != readYear) {
      readYear = date.year;
      readOk = false;
      if (!MonthFileThere(directory.fd(), date.Month())) return;
      const FileResult read = ReadMonthNotes(scratch, dataDirectory, date.Month());
      if (!read.ok) {
        found.unreadable.push_back(read.error);
        return;
      }
      readOk = true;
    }
    if (!readOk) return;
    const std::string label = calendar::RecalledDayLabel(date, day) + ": ";
    for (const std::string& note : NotesOfDay(scratch, date.day)) {
      found.notes.push_back({date, label + note});
    }
  });
  return found;
}

std::string RecalledNotesHeading(const calendar::Date& day, bool any) {
  // A new text, not the window's caption: the month as English spells it.
  const std::string which = std::to_string(day.day) + " " + calendar::EnglishMonthName(day.month);
  return any ? "Notes of " + which + " in earlier years:"
             : "No notes of " + which + " in earlier years.";
}

}  // namespace notes
