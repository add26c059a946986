#include "notes/month_file_tick.h"

#include <gtest/gtest.h>

#include <functional>

#include "notes_test_support.h"

using namespace notes;

namespace {

class MonthFileTickTest : public NotesTest {
 protected:
  // March 1995 read from its file, as the window shows it.
  void ShowMarch() {
    WriteFile("VESPRDAT/MN19953.MDB", "059:30 AM Dentist\n");
    ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  }
};

// One fact of the tick differs from the plain case each time.
struct TickCase {
  const char* name;
  bool typed;       // a note was typed into the shown month
  bool pending;     // the month is still to be read
  bool dialogOpen;  // a dialog is up
  std::function<void(NotesStore&)> alsoMonth;  // the store's months otherwise
  bool fileChanged;  // another program wrote the file since
  bool save;
  bool reload;
};

TEST_F(MonthFileTickTest, SavesOrShowsAgainOnlyInThePlainCase) {
  const auto none = [](NotesStore&) {};
  const TickCase cases[] = {
      {"typed", true, false, false, none, false, true, false},
      {"nothing typed", false, false, false, none, false, false, false},
      {"nothing typed, file changed", false, false, false, none, true, false, true},
      {"typed, file changed: merged by the next move", true, false, false, none, true, false,
       false},
      {"still to be read", true, true, false, none, false, false, false},
      {"still to be read, file changed", false, true, false, none, true, false, false},
      {"a dialog is up", true, false, true, none, false, false, false},
      {"a dialog is up, file changed", false, false, true, none, true, false, false},
      {"the file could not be read",
       true, false, false,
       [](NotesStore& s) { s.unreadableMonth = calendar::YearMonth{1995, 3}; }, false, false,
       false},
      {"another month could not be read",
       true, false, false,
       [](NotesStore& s) { s.unreadableMonth = calendar::YearMonth{1995, 4}; }, false, true,
       false},
      {"the file read is another month's",
       true, false, false,
       [](NotesStore& s) { s.base.month = calendar::YearMonth{1995, 2}; }, false, false, false},
      {"no file read at all", true, false, false, [](NotesStore& s) { s.base.month.reset(); },
       false, false, false},
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyNotes(store());
    store().notesChangedMonth.reset();
    store().unreadableMonth.reset();
    ShowMarch();
    if (c.typed) TypeNote();
    c.alsoMonth(store());
    if (c.fileChanged) WriteFile("VESPRDAT/MN19953.MDB", "059:30 AM Dentist\n0610:00 AM Other\n");
    const std::string data = storage::kDefaultDataDirectory;
    EXPECT_EQ(MaySaveQuietly(store(), c.pending, c.dialogOpen, data), c.save);
    EXPECT_EQ(MayReloadQuietly(store(), c.pending, c.dialogOpen, data), c.reload);
  }
}

}  // namespace
