// The events file: loaded and saved whole, atomically and privately, never
// over a file it could not read, merged by UID with another program's
// changes.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "notes/events_limits.h"
#include "storage/fault_seam.h"
#include "tests/notes/events_test_support.h"

using namespace notes;

namespace {

// No file is a normal start, not an error. SaveEvents answers ok with no change pending and writes
// nothing, which is why the other tests here call MarkChanged before they expect a write.
TEST_F(EventsTest, MissingFileIsAnEmptyCalendarAndNothingIsWrittenUnchanged) {
  EventsStore store;
  const EventsResult load = LoadEvents(store, data_);
  EXPECT_TRUE(load.ok) << load.error;
  EXPECT_FALSE(store.unreadable);
  EXPECT_TRUE(SummariesOf(store.calendar.get()).empty());
  EXPECT_TRUE(SaveEvents(store, data_).ok);
  EXPECT_FALSE(std::filesystem::exists(EventsPath()));
}

TEST_F(EventsTest, SavedFileIsPrivateAndReadsBack) {
  EventsStore store;
  ASSERT_TRUE(LoadEvents(store, data_).ok);
  const ParsedEvents parsed = ParseEventsText(CalendarText({{"a@x", "Birthday"}}));
  ASSERT_TRUE(parsed.ok());
  icalcomponent* event = icalcomponent_get_first_component(parsed.calendar.get(), ICAL_VEVENT_COMPONENT);
  // parsed owns its calendar and frees it, and a libical component can have just one parent, so
  // the store gets a clone, which then belongs to the store's calendar.
  icalcomponent_add_component(store.calendar.get(), icalcomponent_new_clone(event));
  store.MarkChanged();
  const EventsResult save = SaveEvents(store, data_);
  ASSERT_TRUE(save.ok) << save.error;
  EXPECT_FALSE(store.changed);

  struct stat info {};
  ASSERT_EQ(::stat(EventsPath().c_str(), &info), 0);
  // 0777 masks off the file type bits; 0600 lets the owner alone read and write.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // The store must know its own write, or the next save would take it for another program's
  // change.
  EXPECT_FALSE(EventsFileChanged(store, data_));

  EventsStore again;
  ASSERT_TRUE(LoadEvents(again, data_).ok);
  EXPECT_EQ(SummariesOf(again.calendar.get()), (std::map<std::string, std::string>{{"a@x", "Birthday"}}));
}

// One entry more than a load takes: the save refuses, rather than leave a
// file it would call damaged on the next start; one entry fewer is written.
TEST_F(EventsTest, ASaveOfMoreEntriesThanALoadTakesIsRefused) {
  // The calendar counts as a component too: kMaxEventsComponents - 1 events make exactly the limit
  // and fit, kMaxEventsComponents events make one more.
  for (const int events : {kMaxEventsComponents - 1, kMaxEventsComponents}) {
    SCOPED_TRACE(events);
    std::filesystem::remove_all(data_);
    EventsStore store;
    ASSERT_TRUE(LoadEvents(store, data_).ok);
    for (int i = 0; i < events; ++i) {  // with the calendar itself, events + 1 components
      icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
      icalcomponent_set_uid(event, ("e" + std::to_string(i)).c_str());
      icalcomponent_add_component(store.calendar.get(), event);
    }
    store.MarkChanged();
    const EventsResult save = SaveEvents(store, data_);
    const bool fits = events < kMaxEventsComponents;
    EXPECT_EQ(save.ok, fits) << save.error;
    EXPECT_EQ(std::filesystem::exists(EventsPath()), fits);
    // A refused save keeps changed set, so the notes are still pending.
    EXPECT_EQ(store.changed, !fits);
    if (!fits) {
      EXPECT_NE(save.error.find(EventsPath()), std::string::npos) << save.error;
    } else {
      EventsStore again;
      EXPECT_TRUE(LoadEvents(again, data_).ok);
    }
  }
}

// The marker bytes EF BB BF before the first BEGIN are skipped, and the two calendars end up as
// one in the store.
TEST_F(EventsTest, ByteOrderMarkAndSeveralCalendarsAreTaken) {
  WriteAsOtherProgram("\xEF\xBB\xBF" + CalendarText({{"a", "One"}}) + CalendarText({{"b", "Two"}}));
  EventsStore store;
  ASSERT_TRUE(LoadEvents(store, data_).ok);
  EXPECT_EQ(SummariesOf(store.calendar.get()),
            (std::map<std::string, std::string>{{"a", "One"}, {"b", "Two"}}));
}

std::string ManyComponents() {
  std::string text = "BEGIN:VCALENDAR\r\n";
  for (int i = 0; i < kMaxEventsComponents; ++i) text += "BEGIN:VEVENT\r\nEND:VEVENT\r\n";
  return text + "END:VCALENDAR\r\n";
}

struct DamagedCase {
  const char* name;
  std::string bytes;
  const char* why;  // part of the message
};

TEST_F(EventsTest, DamagedFileIsToldWithItsNameAndNeverSavedOver) {
  // The length is given because the NUL would end a plain C string: 17 characters, 3 control
  // bytes, 15 characters and the closing NUL make 36. The cut text stops inside an event, with no
  // END lines.
  const DamagedCase cases[] = {
      {"binary", std::string("BEGIN:VCALENDAR\r\n\0\1\2END:VCALENDAR\r\n", 36), "binary"},
      {"cut", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a\r\nSUMMARY:Half", "cut short"},
      {"no calendar", "Dear diary, today I wrote no calendar.\n", "no BEGIN:VCALENDAR"},
      {"too many", ManyComponents(), "more than 20000 entries"},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAsOtherProgram(c.bytes);
    EventsStore store;
    const EventsResult load = LoadEvents(store, data_);
    EXPECT_FALSE(load.ok);
    EXPECT_TRUE(store.unreadable);
    EXPECT_NE(load.error.find(EventsPath()), std::string::npos) << load.error;
    EXPECT_NE(load.error.find(c.why), std::string::npos) << load.error;

    // A note added meanwhile is kept in the store but never written over the file.
    const ParsedEvents parsed = ParseEventsText(CalendarText({{"new", "New"}}));
    icalcomponent_add_component(
        store.calendar.get(),
        icalcomponent_new_clone(icalcomponent_get_first_component(parsed.calendar.get(), ICAL_VEVENT_COMPONENT)));
    store.MarkChanged();
    // The load has already reported the damage, so the save fails with alreadyTold and a caller
    // need not say it twice. The file keeps its bytes and changed stays set.
    const EventsResult save = SaveEvents(store, data_);
    EXPECT_FALSE(save.ok);
    EXPECT_TRUE(save.alreadyTold);
    EXPECT_EQ(ReadFile(EventsPath()), c.bytes);
    EXPECT_TRUE(store.changed);
  }
}

TEST_F(EventsTest, FileTooLargeIsRefusedBeforeItIsRead) {
  std::filesystem::create_directories(data_);
  WriteFile(EventsPath(), CalendarText({}));
  // Growing the file fills it with zero bytes, to one byte past the limit. The message speaks of
  // the size, not of binary content, which shows that the size is checked first.
  std::filesystem::resize_file(EventsPath(), kMaxEventsFileBytes + 1);
  EventsStore store;
  const EventsResult load = LoadEvents(store, data_);
  EXPECT_FALSE(load.ok);
  EXPECT_NE(load.error.find("larger than 10 MB"), std::string::npos) << load.error;
  EXPECT_NE(load.error.find(EventsPath()), std::string::npos);
}

// Something other than a plain file at the path counts as unreadable, not as missing; a save must
// not remove or replace it.
TEST_F(EventsTest, DirectoryInPlaceOfTheFileIsUnreadable) {
  std::filesystem::create_directories(EventsPath());
  EventsStore store;
  const EventsResult load = LoadEvents(store, data_);
  EXPECT_FALSE(load.ok);
  EXPECT_TRUE(store.unreadable);
  store.MarkChanged();
  EXPECT_FALSE(SaveEvents(store, data_).ok);
  EXPECT_TRUE(std::filesystem::is_directory(EventsPath()));
}

// A failed load still leaves a calendar that can take notes. The save looks at the file again,
// finds it whole and merges: the file's old note and the one typed meanwhile are both kept, and
// the earlier failure no longer blocks the write.
TEST_F(EventsTest, DamagedFileMendedMeanwhileTakesTheNotesAddedSince) {
  WriteAsOtherProgram("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n");
  EventsStore store;
  ASSERT_FALSE(LoadEvents(store, data_).ok);
  const ParsedEvents parsed = ParseEventsText(CalendarText({{"new", "Typed"}}));
  icalcomponent_add_component(
      store.calendar.get(),
      icalcomponent_new_clone(icalcomponent_get_first_component(parsed.calendar.get(), ICAL_VEVENT_COMPONENT)));
  store.MarkChanged();
  WriteAsOtherProgram(CalendarText({{"old", "Mended"}}));
  const EventsResult save = SaveEvents(store, data_);
  ASSERT_TRUE(save.ok) << save.error;
  EventsStore again;
  ASSERT_TRUE(LoadEvents(again, data_).ok);
  EXPECT_EQ(SummariesOf(again.calendar.get()),
            (std::map<std::string, std::string>{{"new", "Typed"}, {"old", "Mended"}}));
}

// An atomic save writes a temporary file, syncs it and renames it over the old one, so a failure
// at any of the four steps leaves the old bytes in place.
TEST_F(EventsTest, FailedSaveNamesTheFileKeepsTheChangeAndTheOldFile) {
  using storage::FileOp;
  const FileOp ops[] = {FileOp::CreateTemporary, FileOp::Write, FileOp::Sync, FileOp::Rename};
  for (const FileOp op : ops) {
    SCOPED_TRACE(static_cast<int>(op));
    const std::string old = CalendarText({{"a", "Old"}});
    WriteAsOtherProgram(old);
    EventsStore store;
    ASSERT_TRUE(LoadEvents(store, data_).ok);
    icalcomponent_set_summary(EventOfUid(store.calendar.get(), "a"), "New");
    store.MarkChanged();
    // The hook is asked about a file step and answers with an errno to make it fail, here ENOSPC
    // for a full disk, or 0 to let it run. No ASSERT stands before it is cleared: an early return
    // would leave the fault on for later tests.
    storage::SetFileFaultHook([op](FileOp asked) { return asked == op ? ENOSPC : 0; });
    const EventsResult save = SaveEvents(store, data_);
    storage::SetFileFaultHook(nullptr);
    EXPECT_FALSE(save.ok);
    EXPECT_NE(save.error.find(EventsPath()), std::string::npos) << save.error;
    EXPECT_TRUE(store.changed);
    EXPECT_EQ(ReadFile(EventsPath()), old);
    // The next save, on a sound disk, writes the change.
    ASSERT_TRUE(SaveEvents(store, data_).ok);
    EventsStore again;
    ASSERT_TRUE(LoadEvents(again, data_).ok);
    EXPECT_EQ(SummariesOf(again.calendar.get()), (std::map<std::string, std::string>{{"a", "New"}}));
  }
}

// The merge of a file another program changed. Every note starts in the
// file as base; this program then changes its copy (mine) and the other
// program the file (theirs). std::nullopt: removed (or never there).
using Side = std::map<std::string, std::optional<std::string>>;

// A three-way merge: the loaded state is the base, and a conflict arises only where both sides
// differ from it and from each other. answer is what the question returns; in most cases without a
// conflict it names the side that would lose, so a needless question would spoil the result.
struct MergeCase {
  const char* name;
  Side base;
  Side mine;    // changes on this side, over base
  Side theirs;  // changes in the file, over base
  EventKeep answer;
  std::map<std::string, std::string> expected;
  int conflicts;
};

// Lays changes over base and drops what is std::nullopt: base a and b with a removed gives b
// alone, and empty changes give base itself. The map keeps the result sorted by uid.
std::vector<std::pair<std::string, std::string>> Apply(const Side& base, const Side& changes) {
  Side all = base;
  for (const auto& [uid, summary] : changes) all[uid] = summary;
  std::vector<std::pair<std::string, std::string>> notes;
  for (const auto& [uid, summary] : all) {
    if (summary) notes.emplace_back(uid, *summary);
  }
  return notes;
}

TEST_F(EventsTest, ChangedFileIsMergedByUid) {
  const MergeCase cases[] = {
      {"theirs added", {{"a", "A"}}, {}, {{"b", "B"}}, EventKeep::Mine, {{"a", "A"}, {"b", "B"}}, 0},
      {"both added", {{"a", "A"}}, {{"m", "M"}}, {{"t", "T"}}, EventKeep::Mine,
       {{"a", "A"}, {"m", "M"}, {"t", "T"}}, 0},
      {"theirs changed", {{"a", "A"}}, {}, {{"a", "A2"}}, EventKeep::Mine, {{"a", "A2"}}, 0},
      {"mine changed", {{"a", "A"}}, {{"a", "A1"}}, {}, EventKeep::Theirs, {{"a", "A1"}}, 0},
      {"theirs removed", {{"a", "A"}, {"b", "B"}}, {}, {{"a", std::nullopt}}, EventKeep::Mine,
       {{"b", "B"}}, 0},
      {"mine removed", {{"a", "A"}, {"b", "B"}}, {{"b", std::nullopt}}, {{"a", "A2"}},
       EventKeep::Theirs, {{"a", "A2"}}, 0},
      {"both changed alike", {{"a", "A"}}, {{"a", "Same"}}, {{"a", "Same"}}, EventKeep::Theirs,
       {{"a", "Same"}}, 0},
      {"both changed, keep mine", {{"a", "A"}}, {{"a", "Mine"}}, {{"a", "Theirs"}}, EventKeep::Mine,
       {{"a", "Mine"}}, 1},
      {"both changed, keep theirs", {{"a", "A"}}, {{"a", "Mine"}}, {{"a", "Theirs"}},
       EventKeep::Theirs, {{"a", "Theirs"}}, 1},
      {"changed here, removed there, keep mine", {{"a", "A"}}, {{"a", "Mine"}}, {{"a", std::nullopt}},
       EventKeep::Mine, {{"a", "Mine"}}, 1},
      {"changed here, removed there, keep theirs", {{"a", "A"}}, {{"a", "Mine"}},
       {{"a", std::nullopt}}, EventKeep::Theirs, {}, 1},
      {"removed here, changed there, keep theirs", {{"a", "A"}}, {{"a", std::nullopt}},
       {{"a", "Theirs"}}, EventKeep::Theirs, {{"a", "Theirs"}}, 1},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAsOtherProgram(CalendarText(Apply(c.base, {})));
    EventsStore store;
    ASSERT_TRUE(LoadEvents(store, data_).ok);
    for (const auto& [uid, summary] : c.mine) {
      // EventOfUid gives null for a uid the store lacks, which leads to the branch that adds. A
      // removal needs an event that is there, so its uid must be in base.
      icalcomponent* event = EventOfUid(store.calendar.get(), uid);
      if (!summary) {
        // Removing just detaches the component; it has no owner then and must be freed.
        icalcomponent_remove_component(store.calendar.get(), event);
        icalcomponent_free(event);
      } else if (event) {
        icalcomponent_set_summary(event, summary->c_str());
      } else {
        const ParsedEvents parsed = ParseEventsText(CalendarText({{uid, *summary}}));
        icalcomponent_add_component(store.calendar.get(),
                                    icalcomponent_new_clone(icalcomponent_get_first_component(
                                        parsed.calendar.get(), ICAL_VEVENT_COMPONENT)));
      }
    }
    store.MarkChanged();
    // Written after the load, so that the file differs from what the store remembers; written
    // earlier, it would simply be the base.
    WriteAsOtherProgram(CalendarText(Apply(c.base, c.theirs)));
    ASSERT_TRUE(EventsFileChanged(store, data_));

    std::vector<EventConflict> asked;
    const EventsResult save = SaveEvents(store, data_, [&](const EventConflict& conflict) {
      asked.push_back(conflict);
      return c.answer;
    });
    ASSERT_TRUE(save.ok) << save.error;
    EXPECT_EQ(save.merge.conflicts, c.conflicts);
    EXPECT_EQ(static_cast<int>(asked.size()), c.conflicts);
    for (const EventConflict& conflict : asked) EXPECT_EQ(conflict.uid, "a");
    // The merge goes both ways: the open store takes the other program's notes too, and the file
    // read back holds the same.
    EXPECT_EQ(SummariesOf(store.calendar.get()), c.expected);
    EventsStore again;
    ASSERT_TRUE(LoadEvents(again, data_).ok);
    EXPECT_EQ(SummariesOf(again.calendar.get()), c.expected);
  }
}

// Without a callback nobody can be asked, and the change made here wins over the file's.
TEST_F(EventsTest, ConflictWithoutQuestionKeepsMine) {
  WriteAsOtherProgram(CalendarText({{"a", "A"}}));
  EventsStore store;
  ASSERT_TRUE(LoadEvents(store, data_).ok);
  icalcomponent_set_summary(EventOfUid(store.calendar.get(), "a"), "Mine");
  store.MarkChanged();
  WriteAsOtherProgram(CalendarText({{"a", "Theirs"}}));
  ASSERT_TRUE(SaveEvents(store, data_).ok);
  EXPECT_EQ(SummariesOf(store.calendar.get()), (std::map<std::string, std::string>{{"a", "Mine"}}));
}

// The damage came after a good load, so it is news: alreadyTold is false here, unlike after a
// failed load, and the caller has to report it.
TEST_F(EventsTest, FileDamagedByAnotherProgramIsNotSavedOver) {
  WriteAsOtherProgram(CalendarText({{"a", "A"}}));
  EventsStore store;
  ASSERT_TRUE(LoadEvents(store, data_).ok);
  store.MarkChanged();
  const std::string damaged = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n";
  WriteAsOtherProgram(damaged);
  const EventsResult save = SaveEvents(store, data_);
  EXPECT_FALSE(save.ok);
  EXPECT_FALSE(save.alreadyTold);
  EXPECT_NE(save.error.find(EventsPath()), std::string::npos);
  EXPECT_EQ(ReadFile(EventsPath()), damaged);
  EXPECT_TRUE(store.changed);
}

}  // namespace
