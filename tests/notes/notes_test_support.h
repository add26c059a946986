#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "calendar/calendar_cursor.h"
#include "notes/day_rows.h"
#include "notes/month_notes_file.h"
#include "notes/notes_store.h"
#include "notes/store_note.h"
#include "storage/data_directory.h"
#include "tests/support/date_printing.h"
#include "tests/support/test_files.h"

using namespace calendar;
using namespace notes;

// What the lines of day [1, 31]'s schedule read, with no repeating notes.
inline std::vector<std::string> DayRowTexts(const NotesStore& store, int day,
                                            const ScheduleSettings& settings) {
  std::vector<std::string> texts;
  for (DayRow& row : DayRows(store, day, settings, {})) texts.push_back(std::move(row.text));
  return texts;
}

// Every test runs in a fresh temporary directory as its current directory, so
// the relative VESPRDAT paths never reach a real one; the old directory is
// restored afterwards.
class NotesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldDirectory_ = std::filesystem::current_path();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vespria-notes-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    ASSERT_EQ(chdir(directory_.c_str()), 0);
    store_ = std::make_unique<NotesStore>();
    EmptyNotes(*store_);
    state_.cursor.year = 1995;
    state_.cursor.month = 3;
    state_.cursor.day = 5;
    state_.notesLoadPending = 0;
  }

  void TearDown() override {
    std::filesystem::current_path(oldDirectory_);
    std::error_code ec;
    std::filesystem::remove_all(directory_, ec);
  }

  NotesStore& store() { return *store_; }

  // The note a user types at 11:00 AM on the cursor's day of March 1995.
  void TypeNote() {
    notes::EntryBuffers entry;
    notes::SetEntryTime(entry, "11:00 AM");
    notes::SetEntryNote(entry, "New note");
    ASSERT_EQ(notes::StoreNote(store(), state_, entry), notes::StoreResult::Stored);
    notes::MarkNotesChanged(store(), {1995, 3});
  }

  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

  // The text in the slot of day, hour and slot, or "<empty>".
  std::string TextAt(int day, int hour, int slot) const {
    const int index = store_->slotTable.slot[day - 1][hour][slot];
    if (index < 0) return "<empty>";
    return std::string(store_->texts.text[index]);
  }

  int LiveNotes() const {
    int count = 0;
    for (const auto& d : store_->slotTable.slot)
      for (const auto& h : d)
        for (int16_t index : h) count += index >= 0 ? 1 : 0;
    return count;
  }

  std::filesystem::path oldDirectory_;
  std::string directory_;
  std::unique_ptr<NotesStore> store_;
  CalendarState state_;
};
