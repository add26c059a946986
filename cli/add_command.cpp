/*
 * Files one note from a typed line and reports the outcome as an exit status with output or error
 * text. RunAdd reads the line, takes the data directory's lock and picks one of two paths: the
 * month's file or the events file. Both paths load a store, change it in memory and save it, and
 * each step that fails ends the command with its own message.
 */
#include "cli/add_command.h"

#include <memory>

#include "cli/data_in_use.h"
#include "notes/entry_limits.h"
#include "notes/event_dialog.h"
#include "notes/events_edit.h"
#include "notes/events_file.h"
#include "notes/month_notes_file.h"
#include "notes/note_placing.h"
#include "notes/quick_entry.h"
#include "storage/data_directory_lock.h"

namespace cli {

namespace {

// For failures before or during the save: output stays empty and the reason goes to the error
// text.
CommandOutcome Failed(const std::string& why) {
  return CommandOutcome{kExitFailed, "", "vespria: " + why + "\nNothing was filed.\n"};
}

std::string CutWords(const notes::QuickEntry& entry) {
  // Empty when nothing was cut, so callers can append the result without a check of their own.
  if (!entry.cut) return "";
  return "The note was cut to its first " + std::to_string(notes::kEntryNoteLength) +
         " characters.\n";
}

// A timed note that does not repeat: into its month's file.
CommandOutcome FileInMonth(const std::string& dataDirectory, notes::QuickEntry entry) {
  // The entry must have a time, as the messages below read its hour and minute; RunAdd sends only
  // notes that IsPlainNote accepts.
  auto store = std::make_unique<notes::NotesStore>();
  const calendar::YearMonth month = entry.date.Month();
  if (const notes::FileResult read = notes::LoadMonthNotes(*store, dataDirectory, month);
      !read.ok) {
    return Failed(read.error);
  }
  const notes::PlacedNote placed = notes::PlaceNote(*store, entry.date, entry.time, entry.note);
  const std::string file = notes::MonthNotesFileName(dataDirectory, month);
  switch (placed.placing) {
    // Counts as done, and returns before the save, so adding the same line twice succeeds without
    // writing the file again.
    case notes::Placing::AlreadyThere:
      return CommandOutcome{kExitDone,
                            "\"" + entry.note + "\" is already there, on " +
                                notes::QuickEntryWhen(entry) + ", in " + file + ".\n",
                            ""};
    case notes::Placing::Full:
      // The message names the whole hour, hence minute 0 in place of the minute asked for.
      return Failed("every time of " + notes::TimeText(entry.time->hour, 0) + " on " +
                    calendar::IsoText(entry.date) + " holds a note already.");
    case notes::Placing::StoreFull:
      return Failed(file + " holds as many notes as a month can.");
    case notes::Placing::Filed:
      break;
  }
  // Only a filed note gets this far; until this save succeeds the change exists in memory alone.
  if (const notes::FileResult saved = notes::SaveMonthNotes(*store, dataDirectory); !saved.ok) {
    return Failed(saved.error);
  }
  std::string moved;
  if (placed.moved) {
    // Worded before entry.time is overwritten: the bracket names the time asked for, while
    // QuickEntryWhen below names the time the note got. The entry is taken by value so that it can
    // be changed here.
    moved = " (" + notes::TimeText(entry.time->hour, entry.time->minute) + " was taken)";
    entry.time = notes::TimeOfDay{placed.hour, placed.minute};
  }
  return CommandOutcome{kExitDone,
                        "Filed \"" + entry.note + "\" on " + notes::QuickEntryWhen(entry) + moved +
                            ", in " + file + ".\n" + CutWords(entry),
                        ""};
}

// An all-day or repeating note: into the events file.
CommandOutcome FileInEvents(const std::string& dataDirectory, const notes::QuickEntry& entry) {
  notes::EventsStore store;
  if (const notes::EventsResult read = notes::LoadEvents(store, dataDirectory); !read.ok) {
    return Failed(read.error);
  }
  const notes::EventNote note = notes::EventNoteOf(entry);
  // A refused note returns here, before the save, and leaves the events file as it was.
  if (const notes::EventEdit added = notes::AddEventNote(store, note); !added.ok) {
    return Failed(added.error);
  }
  if (const notes::EventsResult saved = notes::SaveEvents(store, dataDirectory); !saved.ok) {
    return Failed(saved.error);
  }
  return CommandOutcome{kExitDone,
                        "Filed \"" + entry.note + "\" on " + notes::QuickEntryWhen(entry) +
                            ", in " + notes::EventsFileName(dataDirectory) + ".\n" +
                            CutWords(entry),
                        ""};
}

}  // namespace

CommandOutcome RunAdd(const std::string& dataDirectory, const std::string& line,
                      const calendar::Date& today) {
  // Read before the lock is taken, so an unreadable line gets its own answer even while another
  // process holds the directory.
  const notes::QuickEntryReading reading = notes::ReadQuickEntry(line, today);
  if (!reading.entry) {
    std::string error = "vespria: cannot read \"" + line + "\": " + reading.refusal + ".\n";
    if (!reading.understood.empty()) error += "Understood: " + reading.understood + ".\n";
    return CommandOutcome{kExitBadArguments, "", error + "Nothing was filed.\n"};
  }
  // A local that lives until RunAdd returns, so the lock spans the load, the change and the save;
  // released earlier, another writer could come between them.
  const storage::DataDirectoryLock lock(dataDirectory);
  if (const std::optional<std::string> refusal =
          LockRefusal(lock, {"nothing was filed", "another --add or --import",
                             "Close the window and add again, or add the note in it."})) {
    return CommandOutcome{kExitFailed, "", "vespria: " + *refusal + "\n"};
  }
  // The test runs on the note in its event form, the same form FileInEvents stores.
  if (notes::IsPlainNote(notes::EventNoteOf(*reading.entry))) {
    return FileInMonth(dataDirectory, *reading.entry);
  }
  return FileInEvents(dataDirectory, *reading.entry);
}

}  // namespace cli
