#pragma once
// A data directory made and read through the layers' own files, for the
// tests of the sync's local side.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "diary/diary_file_name.h"
#include "diary/diary_text.h"
#include "notes/events_file.h"
#include "notes/month_notes_file.h"
#include "notes/note_walk.h"
#include "notes/store_note.h"
#include "storage/atomic_write.h"
#include "storage/text_encoding.h"
#include "tests/sync/sync_test_support.h"

namespace calsync_test {

class DataFilesTest : public TempDirTest {
 protected:
  // Files "9:30 AM Dentist" on date, as the note dialog would.
  void WriteNote(const calendar::Date& date, const std::string& time, const std::string& note) {
    ASSERT_TRUE(notes::LoadMonthNotes(*store_, data_, date.Month()).ok);
    ASSERT_EQ(notes::FileNote(*store_, date, time, note), notes::StoreResult::Stored);
    const notes::FileResult saved = notes::SaveMonthNotes(*store_, data_);
    ASSERT_TRUE(saved.ok) << saved.error;
  }

  // Every note of the month as "DD HH:MM AM text" lines, in slot order.
  std::vector<std::string> Notes(const calendar::YearMonth& month) {
    std::vector<std::string> lines;
    EXPECT_TRUE(notes::LoadMonthNotes(*store_, data_, month).ok);
    notes::ForEachNote(*store_, 1, 31, [&](const notes::FiledText& filed) {
      lines.push_back(std::to_string(filed.day) + " " + std::string(filed.note));
    });
    return lines;
  }

  void WriteDay(const calendar::Date& date, const std::string& utf8) {
    ASSERT_TRUE(diary::SaveDiaryText(diary::MakeDiaryFileName(data_, date), storage::Utf8ToFileText(utf8)).ok);
  }

  std::string Day(const calendar::Date& date) {
    return storage::FileTextToUtf8(ReadFile(diary::MakeDiaryFileName(data_, date)));
  }

  void WriteEvents(const std::string& text) {
    std::filesystem::create_directories(data_);
    ASSERT_TRUE(storage::WriteFileAtomically(notes::EventsFileName(data_), text).ok());
  }

  std::string Events() { return ReadFile(notes::EventsFileName(data_)); }

  // Every file of the data directory with its bytes, the lock left out.
  std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> files;
    if (!std::filesystem::exists(data_)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data_)) {
      if (!entry.is_regular_file() || entry.path().filename() == ".vespria.lock") continue;
      files[std::filesystem::relative(entry.path(), data_).string()] = ReadFile(entry.path().string());
    }
    return files;
  }

  std::unique_ptr<notes::NotesStore> store_ = std::make_unique<notes::NotesStore>();
};

}  // namespace calsync_test
