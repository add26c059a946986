// Notes in any script: a month file stays Windows-1252 while every note fits
// it, turns UTF-8 (after EF BB BF) when one does not, and back again.
#include <gtest/gtest.h>

#include <string>

#include "diary/diary_file_name.h"
#include "diary/diary_text.h"
#include "notes/clipboard_rules.h"
#include "notes/entry_buffers.h"
#include "notes/entry_text.h"
#include "notes_test_support.h"
#include "storage/text_encoding.h"

namespace {

const std::string kMark = "\xEF\xBB\xBF";
const std::string kMarch = "VESPRDAT/MN19953.MDB";
const std::string kLodz = "\xC5\x81\xC3\xB3\x64\xC5\xBA";        // Łódź
const std::string kTokyo = "\xE6\x9D\xB1\xE4\xBA\xAC";            // 東京
const std::string kGrin = "\xF0\x9F\x98\x80";                     // 😀
const std::string kCombined = "e\xCC\x81";                        // e + combining acute
const std::string kFlag = "\xF0\x9F\x87\xB5\xF0\x9F\x87\xB1";     // flag of Poland
const std::string kFamily =                                       // 25 bytes, one character
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F"
    "\x91\xA6";

class AnyScriptNotesTest : public NotesTest {
 protected:
  void Type(int day, const char* time, const std::string& note) {
    state_.cursor.day = static_cast<int16_t>(day);
    EntryBuffers entry;
    SetEntryTime(entry, time);
    SetEntryNote(entry, note);
    ASSERT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
    MarkNotesChanged(store(), {1995, 3});
  }

  void Remove(int day, const std::string& line) {
    state_.cursor.day = static_cast<int16_t>(day);
    EntryBuffers entry;
    ASSERT_EQ(RemoveNoteOfLine(store(), state_, entry, line), StoreResult::Stored);
  }

  void Save() { ASSERT_TRUE(SaveMonthNotes(store(), storage::kDefaultDataDirectory).ok); }
  void Load() { ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok); }
};

TEST_F(AnyScriptNotesTest, AMonthTurnsUtf8WithItsFirstSuchNoteAndBackWithoutIt) {
  Type(5, "9:30 AM", "Caf\xC3\xA9");
  Save();
  EXPECT_EQ(ReadFile(kMarch), "059:30 AM Caf\xE9\n");

  Type(6, "10:00 AM", kLodz + " " + kTokyo + " " + kGrin);
  Save();
  // Every record of the month goes over with it, the accented one too.
  EXPECT_EQ(ReadFile(kMarch), kMark + "059:30 AM Caf\xC3\xA9\n0610:00 AM " + kLodz + " " + kTokyo +
                                  " " + kGrin + "\n");

  Load();
  EXPECT_EQ(TextAt(6, 10, 0), "10:00 AM " + kLodz + " " + kTokyo + " " + kGrin);
  EXPECT_EQ(TextAt(5, 9, 6), "9:30 AM Caf\xC3\xA9");

  Remove(6, "10:00 AM " + kLodz + " " + kTokyo + " " + kGrin);
  Save();
  EXPECT_EQ(ReadFile(kMarch), "059:30 AM Caf\xE9\n");
}

TEST_F(AnyScriptNotesTest, InvalidUtf8AfterTheMarkIsKeptThroughAnUnrelatedChange) {
  WriteFile(kMarch, kMark + "059:30 AM broken \xFF\xC3(\n");
  Load();
  Type(7, "8:00 AM", "Gym");
  Save();
  EXPECT_EQ(ReadFile(kMarch), kMark + "059:30 AM broken \xFF\xC3(\n078:00 AM Gym\n");
}

// Another program's UTF-8 without the mark: read as UTF-8, never rewritten
// unedited, and written by the rule once a note changes.
TEST_F(AnyScriptNotesTest, AUtf8MonthWithoutTheMarkIsReadAsUtf8AndSavedByTheRule) {
  const std::string file = "059:30 AM Zo\xC3\xAB\n0610:00 AM Gym\n";
  WriteFile(kMarch, file);
  Load();
  EXPECT_EQ(TextAt(5, 9, 6), "9:30 AM Zo\xC3\xAB");
  Save();  // nothing changed: the file stays as it was
  EXPECT_EQ(ReadFile(kMarch), file);

  Type(7, "8:00 AM", "Swim");
  Save();
  EXPECT_EQ(ReadFile(kMarch), "059:30 AM Zo\xEB\n0610:00 AM Gym\n078:00 AM Swim\n");

  WriteFile(kMarch, "059:30 AM " + kTokyo + "\n");
  Load();
  Type(7, "8:00 AM", "Swim");
  Save();
  EXPECT_EQ(ReadFile(kMarch), kMark + "059:30 AM " + kTokyo + "\n078:00 AM Swim\n");
}

TEST_F(AnyScriptNotesTest, AMonthWithAByteThatIsNoUtf8StaysWindows1252) {
  WriteFile(kMarch, "059:30 AM Zo\xC3\xAB\n0610:00 AM Caf\xE9\n");
  Load();
  EXPECT_EQ(TextAt(5, 9, 6), "9:30 AM Zo\xC3\x83\xC2\xAB");
  EXPECT_EQ(TextAt(6, 10, 0), "10:00 AM Caf\xC3\xA9");
}

TEST_F(AnyScriptNotesTest, AMarkedFileSkipsADamagedRecordAndKeepsTheGoodOnes) {
  WriteFile(kMarch, kMark + "059:30 AM " + kTokyo + "\nxx10:00 AM lost\n0611:00 AM " + kGrin +
                        "\n");
  Load();
  EXPECT_EQ(TextAt(5, 9, 6), "9:30 AM " + kTokyo);
  EXPECT_EQ(TextAt(6, 11, 0), "11:00 AM " + kGrin);
  EXPECT_EQ(LiveNotes(), 2);
}

TEST_F(AnyScriptNotesTest, AMarkedTextIsCutAtThirtyNineCharactersNotBytes) {
  std::string long_text;
  for (int i = 0; i < 40; ++i) long_text += kFamily;
  WriteFile(kMarch, kMark + "059:30 AM " + long_text + "\n");
  Load();
  const std::string kept = TextAt(5, 9, 6);
  // 8 characters of the time and its blank, 31 families, all whole.
  std::string expected = "9:30 AM ";
  for (int i = 0; i < 31; ++i) expected += kFamily;
  EXPECT_EQ(kept, expected);
}

struct NotePartCase {
  const char* name;
  std::string typed;
  std::string kept;
};

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

class NotePartTable : public AnyScriptNotesTest,
                      public testing::WithParamInterface<NotePartCase> {};

// A note part keeps 24 characters as a person counts them, through the
// entry, the month file and a reload.
TEST_P(NotePartTable, KeepsTwentyFourCharactersThroughSaveAndLoad) {
  const NotePartCase& c = GetParam();
  Type(5, "9:30 AM", c.typed);
  Save();
  Load();
  EXPECT_EQ(TextAt(5, 9, 6), "9:30 AM " + c.kept);
  EXPECT_EQ(PastedNote(c.typed), c.kept);
  EXPECT_EQ(PastedNoteIsCut(c.typed), c.typed != c.kept);
}

const std::string kMixed24 =
    Repeat("a" + kCombined + kFlag + kFamily + "\xC3\xA9" + kTokyo.substr(0, 3), 4);  // 24

INSTANTIATE_TEST_SUITE_P(
    Makes, NotePartTable,
    testing::Values(NotePartCase{"Ascii", Repeat("x", 25), Repeat("x", 24)},
                    NotePartCase{"Combining", Repeat(kCombined, 25), Repeat(kCombined, 24)},
                    NotePartCase{"Flags", Repeat(kFlag, 25), Repeat(kFlag, 24)},
                    NotePartCase{"Families", Repeat(kFamily, 30), Repeat(kFamily, 24)},
                    NotePartCase{"MixedExactly", kMixed24, kMixed24},
                    NotePartCase{"MixedOneOver", kMixed24 + kFamily, kMixed24},
                    NotePartCase{"Short", kLodz, kLodz}),
    [](const testing::TestParamInfo<NotePartCase>& info) { return info.param.name; });

// Files that only hold Windows-1252 text are byte for byte what the program
// wrote before it knew UTF-8 (fixtures written then).
class OldFilesTest : public AnyScriptNotesTest {
 protected:
  static std::string Fixture(const char* name) {
    return ReadFile(std::string(VESPRIA_FIXTURES) + "/windows1252/" + name);
  }
  static std::string Utf8(const char* windows1252) { return storage::Windows1252ToUtf8(windows1252); }
};

TEST_F(OldFilesTest, AMonthOfWindows1252NotesIsWrittenAsBefore) {
  Type(1, "9:30 AM", "Dentist");
  Type(5, "12:15 PM", Utf8("Caf\xE9 au lait \x80 5"));
  Type(5, "11:55 PM", Utf8("\x8A\x9A\x8E\x9E\x9F \x91quoted\x92 \x93\x94"));
  Type(17, "7:00 AM", Utf8("\x85\x86\x87\x89\x96\x97\x99 \xA9\xAE"));
  Type(28, "3:05 PM", Utf8("\xC0\xC9\xD6\xDF\xE0\xE9\xF6\xFF\xA0x"));
  Type(31, "10:00 AM", "exactly twenty-four chr");
  Save();
  EXPECT_EQ(ReadFile(kMarch), Fixture("MN19953.MDB"));

  // Read and written again unchanged.
  WriteFile(kMarch, Fixture("MN19953.MDB"));
  Load();
  MarkNotesChanged(store(), {1995, 3});
  Save();
  EXPECT_EQ(ReadFile(kMarch), Fixture("MN19953.MDB"));
}

TEST_F(OldFilesTest, ADayOfWindows1252TextIsWrittenAsBefore) {
  std::string text = "First line \x80\x85\x99 caf\xE9\r\n\r\n";
  for (int b = 0x20; b < 0x100; ++b) text += static_cast<char>(b);
  text += "\r\nlast";
  // As the window hands over a typed text: UTF-8, turned into the file's bytes.
  const std::string path = diary::MakeDiaryFileName("VESPRDAT", {1995, 3, 5});
  ASSERT_TRUE(diary::SaveDiaryText(path, storage::Utf8ToFileText(Utf8(text.c_str()))).ok);
  EXPECT_EQ(ReadFile(path), Fixture("19950305.DIA"));
}

}  // namespace
