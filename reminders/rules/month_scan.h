#pragma once
#include <memory>
#include <string>
#include <vector>

#include "notes/notes_store.h"
#include "reminders/rules/due_rules.h"
#include "storage/file_stamp.h"

namespace reminders {

// Reads the notes of the months a reminder can come from through a notes
// store (800 KB) that lives for one Read only: the agent keeps the
// reminders, not the store, through the long waits between reads. Reads
// only: a month file is never written, moved or removed (not even an empty
// one, which the window removes when it loads it), so the scanner can run
// beside the window.
class MonthScan {
 public:
  explicit MonthScan(std::string dataDirectory);

  // The reminders of today's month and the next (MonthsToRead). A month whose
  // file is missing or cannot be read gives none; `unreadable` names such
  // files for the log.
  std::vector<Reminder> Read(const calendar::Date& today);

  // True when a file read by the last Read is no longer what it was (changed,
  // replaced, removed or created), or today's months are others now.
  bool Changed(const calendar::Date& today) const;

  const std::vector<std::string>& unreadable() const { return unreadable_; }

 private:
  void ReadMonth(notes::NotesStore& store, const calendar::YearMonth& month,
                 std::vector<Reminder>& out, int which);

  std::string dataDirectory_;
  calendar::YearMonth months_[2];
  storage::FileStamp stamps_[2];
  bool read_ = false;
  std::vector<std::string> unreadable_;
};

}  // namespace reminders
