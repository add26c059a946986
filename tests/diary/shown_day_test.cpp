// The shown day's facts, what is told on showing it, OK's save decision and
// the copy of a text into the opening day's buffer.
#include "diary/shown_day.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace diary;

namespace {

// Serves as a name to compare and to find in messages; the loads, stamps and save results in these
// tests are made by hand.
const std::string kFile = "VESPRDAT/19950315.DIA";

// Stands in for the result of reading a day. The fields are set independently, so a case can also
// combine values that contradict each other, such as a failed read marked as shortened.
DiaryLoad Load(DiaryReadStatus status, bool shortened = false, int64_t fileSize = 0,
               int32_t length = 0, std::string error = {}) {
  DiaryLoad load;
  load.status = status;
  load.shortened = shortened;
  load.fileSize = fileSize;
  load.length = length;
  load.error = std::move(error);
  return load;
}

// Each case its own buffer, filled with other bytes first, so a missing zero
// byte or a stale text shows.
class TextBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buffer_ = std::make_unique<DiaryTextBuffer>();
    // The text member is an array, so sizeof covers all of it, including the place of the zero
    // byte behind the longest text.
    std::memset(buffer_->text, 'Q', sizeof buffer_->text);
  }
  std::unique_ptr<DiaryTextBuffer> buffer_;
};

struct KeepCase {
  const char* name;
  DiaryLoad load;
  // The size of the text handed over, given apart from the load's own length. It alone decides
  // whether the buffer is too small.
  std::size_t textSize;
  // What the kept day should say, which can differ from the load's flag: a failed read drops it,
  // and a cut made while keeping the text sets it.
  bool shortened;
  bool unreadable;
};

class KeepShownDayTest : public TextBufferTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepShownDayTest, KeepsTheFactsAndTheText) {
  const KeepCase& c = GetParam();
  const std::string text(c.textSize, 'x');
  const ShownDay shown = KeepShownDay(kFile, c.load, text, *buffer_);
  EXPECT_EQ(shown.file, kFile);
  EXPECT_EQ(shown.shortened, c.shortened);
  EXPECT_EQ(shown.unreadable, c.unreadable);
  EXPECT_EQ(shown.fileSize, c.load.fileSize);
  // For a missing or failed day this expects an empty text, so the buffer must be ended at its
  // start even though nothing is copied.
  EXPECT_EQ(DiaryText(*buffer_), text.substr(0, kLongestDiaryText));
}

// The limit is 63999 bytes. In the last case the load calls itself whole, but its 64000 bytes lose
// one on the way into the buffer, and that loss has to be recorded as shortened too.
INSTANTIATE_TEST_SUITE_P(
    Loads, KeepShownDayTest,
    ::testing::Values(
        KeepCase{"Missing", Load(DiaryReadStatus::Missing), 0, false, false},
        KeepCase{"Read", Load(DiaryReadStatus::Read, false, 12, 12), 12, false, false},
        KeepCase{"ReadShortened", Load(DiaryReadStatus::Read, true, 70000, 63999), 63999, true,
                 false},
        KeepCase{"Failed", Load(DiaryReadStatus::Failed, false, 0, 0, "why"), 0, false, true},
        // Only a read day is shortened; a failed one is unreadable instead.
        KeepCase{"FailedNeverShortened", Load(DiaryReadStatus::Failed, true, 0, 0, "why"), 0, false,
                 true},
        // More than the buffer holds is kept cut, and OK must ask first.
        KeepCase{"TextTooLongForTheBuffer", Load(DiaryReadStatus::Read, false, 64000, 64000), 64000,
                 true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextBufferTest, KeepingTheBuffersOwnTextLeavesItWhole) {
  // 8 bytes are the 7 letters and the zero byte that ends them.
  std::memcpy(buffer_->text, "as read", 8);
  const ShownDay shown =
      KeepShownDay(kFile, Load(DiaryReadStatus::Read, false, 7, 7), DiaryText(*buffer_), *buffer_);
  EXPECT_EQ(DiaryText(*buffer_), "as read");
  EXPECT_FALSE(shown.shortened);
}

struct NoticeCase {
  const char* name;
  DiaryLoad load;
  // When false no notice is expected, and the caption, text and icon of the case are not looked
  // at.
  bool told;
  const char* caption;
  const char* text;
  NoticeIcon icon;
};

class ShownDayNoticeTest : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(ShownDayNoticeTest, TellsWhatTheWindowCannotShow) {
  const NoticeCase& c = GetParam();
  const std::optional<Notice> notice = ShownDayNotice(kFile, c.load);
  // Stops the test here on a mismatch, as reading through an empty optional below would be
  // undefined.
  ASSERT_EQ(notice.has_value(), c.told);
  if (!c.told) return;
  EXPECT_EQ(notice->caption, c.caption);
  EXPECT_EQ(notice->text, c.text);
  EXPECT_EQ(notice->icon, c.icon);
}

// The reason in brackets follows from how much is shown, not from the file's size. 63999 of 70000
// bytes means the limit was reached; 1 of 20 means a zero byte ended the text. The last case holds
// the two apart: a file of exactly 63999 bytes that shows 0 can only have been stopped by a zero
// byte. The count also picks the word, "1 byte" but "0 bytes". For a failed read the notice starts
// with the load's own error and announces the refusal that DecideSave later gives.
INSTANTIATE_TEST_SUITE_P(
    Loads, ShownDayNoticeTest,
    ::testing::Values(
        NoticeCase{"Missing", Load(DiaryReadStatus::Missing), false, "", "",
                   NoticeIcon::Exclamation},
        NoticeCase{"Read", Load(DiaryReadStatus::Read, false, 5, 5), false, "", "",
                   NoticeIcon::Exclamation},
        NoticeCase{"Failed",
                   Load(DiaryReadStatus::Failed, false, 0, 0,
                        "cannot read VESPRDAT/19950315.DIA: Is a directory"),
                   true, "Diary File Not Read",
                   "cannot read VESPRDAT/19950315.DIA: Is a directory\n\nThe window shows an "
                   "empty text for this day, and OK will not save over its file.",
                   NoticeIcon::Stop},
        NoticeCase{"TooLong", Load(DiaryReadStatus::Read, true, 70000, 63999), true, "Diary Entry",
                   "VESPRDAT/19950315.DIA holds 70000 bytes, of which the window shows the "
                   "first 63999 bytes (a day holds at most 63999 bytes).",
                   NoticeIcon::Exclamation},
        NoticeCase{"ZeroByte", Load(DiaryReadStatus::Read, true, 20, 1), true, "Diary Entry",
                   "VESPRDAT/19950315.DIA holds 20 bytes, of which the window shows the first "
                   "1 byte (the text stops at a zero byte).",
                   NoticeIcon::Exclamation},
        NoticeCase{"ZeroByteAtTheLongestText", Load(DiaryReadStatus::Read, true, 63999, 0), true,
                   "Diary Entry",
                   "VESPRDAT/19950315.DIA holds 63999 bytes, of which the window shows the "
                   "first 0 bytes (the text stops at a zero byte).",
                   NoticeIcon::Exclamation}),
    [](const auto& info) { return std::string(info.param.name); });

// The stamp a day is shown with, and the file as OK finds it: the same
// unless a test changes it.
const storage::FileStamp kUnchanged{};

// The stamp keeps its default, which equals kUnchanged, so the cases built with this do not run
// into the question about another program's change.
ShownDay Shown(bool unreadable, bool shortened, int64_t fileSize) {
  ShownDay shown;
  shown.file = kFile;
  shown.unreadable = unreadable;
  shown.shortened = shortened;
  shown.fileSize = fileSize;
  return shown;
}

struct SaveCase {
  const char* name;
  ShownDay shown;
  std::size_t textSize;
  // The check to begin with. Those before it are skipped, which is how a question already answered
  // is not asked again.
  SaveCheck from;
  SaveVerdict verdict;
  const char* text;  // the notice's, for Refuse and Ask
};

class DecideSaveTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(DecideSaveTest, DecidesAsTheFirstCheckThatObjects) {
  const SaveCase& c = GetParam();
  const SaveDecision decision =
      DecideSave(c.shown, std::string(c.textSize, 'x'), kUnchanged, c.from);
  EXPECT_EQ(decision.verdict, c.verdict);
  // A plain save carries no notice worth comparing, so the rest applies to Refuse and Ask.
  if (c.verdict == SaveVerdict::Save) return;
  EXPECT_EQ(decision.notice.caption, "Diary Entry");
  EXPECT_EQ(decision.notice.text, c.text);
  EXPECT_EQ(decision.notice.icon,
            c.verdict == SaveVerdict::Ask ? NoticeIcon::Question : NoticeIcon::Exclamation);
}

constexpr const char* kUnreadable =
    "VESPRDAT/19950315.DIA could not be read, so it is not saved over. Its text stays as it is "
    "on the disk.";
// Fits the cases with 64000 bytes of text, one more than a day holds.
constexpr const char* kTooLong =
    "The text has 64000 bytes; a day holds at most 63999. Shorten it before saving.";

// The checks run in a fixed order: unreadable, too long, then the shortened question, and the
// first that objects decides. The loss is the file's size less the text's, 70000 - 63999 = 6001;
// with 150 bytes typed over a file of 100 the difference is negative and the clause about lost
// bytes is left out. Starting at the shortened check passes over both refusals, so even an
// unreadable day with 64000 bytes gets the question, now with 6000 bytes lost.
INSTANTIATE_TEST_SUITE_P(
    Decisions, DecideSaveTest,
    ::testing::Values(
        SaveCase{"PlainDay", Shown(false, false, 10), 12, SaveCheck::Unreadable, SaveVerdict::Save,
                 ""},
        SaveCase{"EmptyText", Shown(false, false, 10), 0, SaveCheck::Unreadable, SaveVerdict::Save,
                 ""},
        SaveCase{"LongestText", Shown(false, false, 0), 63999, SaveCheck::Unreadable,
                 SaveVerdict::Save, ""},
        SaveCase{"Unreadable", Shown(true, false, 0), 5, SaveCheck::Unreadable, SaveVerdict::Refuse,
                 kUnreadable},
        SaveCase{"UnreadableBeforeTooLong", Shown(true, true, 0), 64000, SaveCheck::Unreadable,
                 SaveVerdict::Refuse, kUnreadable},
        SaveCase{"TooLong", Shown(false, false, 0), 64000, SaveCheck::Unreadable,
                 SaveVerdict::Refuse, kTooLong},
        SaveCase{"TooLongBeforeTheQuestion", Shown(false, true, 70000), 64000,
                 SaveCheck::Unreadable, SaveVerdict::Refuse, kTooLong},
        SaveCase{"ShortenedLosesBytes", Shown(false, true, 70000), 63999, SaveCheck::Unreadable,
                 SaveVerdict::Ask,
                 "VESPRDAT/19950315.DIA holds 70000 bytes, more than the window shows. Saving "
                 "replaces the whole file with the 63999 bytes shown here, and 6001 bytes of it "
                 "would be lost.\n\nSave anyway?"},
        SaveCase{"ShortenedLosesOneByte", Shown(false, true, 2), 1, SaveCheck::Unreadable,
                 SaveVerdict::Ask,
                 "VESPRDAT/19950315.DIA holds 2 bytes, more than the window shows. Saving "
                 "replaces the whole file with the 1 byte shown here, and 1 byte of it would be "
                 "lost.\n\nSave anyway?"},
        // A zero byte early in a file, and more typed since: nothing is counted lost.
        SaveCase{"ShortenedButLongerText", Shown(false, true, 100), 150, SaveCheck::Unreadable,
                 SaveVerdict::Ask,
                 "VESPRDAT/19950315.DIA holds 100 bytes, more than the window shows. Saving "
                 "replaces the whole file with the 150 bytes shown here.\n\nSave anyway?"},
        // After a Yes the checks go on from where the question left them.
        SaveCase{"AfterTheQuestion", Shown(false, true, 70000), 63999, SaveCheck::Done,
                 SaveVerdict::Save, ""},
        SaveCase{"FromTheQuestionSkipsTheEarlierChecks", Shown(true, true, 70000), 64000,
                 SaveCheck::Shortened, SaveVerdict::Ask,
                 "VESPRDAT/19950315.DIA holds 70000 bytes, more than the window shows. Saving "
                 "replaces the whole file with the 64000 bytes shown here, and 6000 bytes of it "
                 "would be lost.\n\nSave anyway?"}),
    [](const auto& info) { return std::string(info.param.name); });

// Answered Yes, the question leads to a save: the window's loop of asking and
// deciding again ends.
TEST(DecideSaveTest, TheQuestionResumesAfterItselfAndThenSaves) {
  const ShownDay shown = Shown(false, true, 70000);
  const std::string text(100, 'x');
  const SaveDecision asked = DecideSave(shown, text, kUnchanged);
  ASSERT_EQ(asked.verdict, SaveVerdict::Ask);
  // The shortened question is the last check, so nothing remains after it. Deciding again without
  // passing this value on would bring the same question back, and the loop would not end.
  EXPECT_EQ(asked.resume, SaveCheck::Done);
  EXPECT_EQ(DecideSave(shown, text, kUnchanged, asked.resume).verdict, SaveVerdict::Save);
}

// A day another program changed or removed since it was shown is asked
// about, after the refusals and before the shortened question; each Yes goes
// on to the next check.
TEST(DecideSaveTest, AChangedDayIsAskedAboutInItsTurn) {
  storage::FileStamp shownStamp;
  shownStamp.exists = true;
  shownStamp.size = 70000;
  shownStamp.modifiedNs = 1;
  // Only the time differs and the size stays the same, so a rewrite of equal length must be
  // noticed as well.
  storage::FileStamp changed = shownStamp;
  changed.modifiedNs = 2;
  // A default stamp stands for a file that does not exist.
  const storage::FileStamp removed{};
  const std::string text(100, 'x');

  ShownDay shown = Shown(false, true, 70000);
  shown.stamp = shownStamp;
  EXPECT_EQ(DecideSave(shown, text, shownStamp).resume, SaveCheck::Done);  // shortened only

  // Both questions apply to this day. The one about the other program comes first, and its resume
  // value leads to the shortened one instead of to a save.
  const SaveDecision asked = DecideSave(shown, text, changed);
  ASSERT_EQ(asked.verdict, SaveVerdict::Ask);
  EXPECT_EQ(asked.notice.text,
            "VESPRDAT/19950315.DIA was changed by another program since the window showed it. "
            "Saving replaces it with the text shown here, and what the other program wrote is "
            "lost.\n\nSave anyway?");
  EXPECT_EQ(asked.notice.icon, NoticeIcon::Question);
  const SaveDecision next = DecideSave(shown, text, changed, asked.resume);
  ASSERT_EQ(next.verdict, SaveVerdict::Ask);  // then the shortened question
  EXPECT_NE(next.notice.text.find("more than the window shows"), std::string::npos);
  EXPECT_EQ(DecideSave(shown, text, changed, next.resume).verdict, SaveVerdict::Save);

  // A removed file gets its own wording. The stamps differ in whether the file exists, while the
  // shown day still remembers one.
  EXPECT_NE(DecideSave(shown, text, removed).notice.text.find("was removed by another program"),
            std::string::npos);
  // The refusal wins over the question about a change: a day that could not be read is not saved
  // over, whatever has happened to its file since.
  shown.unreadable = true;
  EXPECT_EQ(DecideSave(shown, text, changed).verdict, SaveVerdict::Refuse);
  // A day that had no file, and has none still, is no change.
  EXPECT_EQ(DecideSave(Shown(false, false, 0), text, removed).verdict, SaveVerdict::Save);
}

// The error text is passed through unchanged on a line of its own, below the file name from the
// save result.
TEST(SaveFailedNoticeTest, NamesTheFileAndWhy) {
  DiarySave saved;
  saved.ok = false;
  saved.fileName = kFile;
  saved.error = "No space left on device";
  const Notice notice = SaveFailedNotice(saved);
  EXPECT_EQ(notice.caption, "Diary Entry");
  EXPECT_EQ(notice.text,
            "The diary could not be saved to VESPRDAT/19950315.DIA:\nNo space left on device");
  EXPECT_EQ(notice.icon, NoticeIcon::Exclamation);
}

TEST(MarkSavedTest, TheFileNowHoldsTheTextWhole) {
  // Starts with both flags set and an old size, so each fact that the save should reset has
  // something to clear.
  ShownDay shown = Shown(true, true, 70000);
  DiarySave saved;
  saved.stamp.exists = true;
  saved.stamp.size = 5;
  MarkSaved(shown, "saved", saved);
  EXPECT_EQ(shown.file, kFile);
  EXPECT_FALSE(shown.shortened);
  EXPECT_FALSE(shown.unreadable);
  // 5 is the length of "saved", the text now in the file.
  EXPECT_EQ(shown.fileSize, 5);
  EXPECT_EQ(shown.stamp, saved.stamp);
  // The new stamp has to be taken over with the save. If the old one stayed, the next OK would
  // take the window's own save for a change made by another program.
  EXPECT_EQ(DecideSave(shown, "saved", saved.stamp).verdict, SaveVerdict::Save);
}

struct CopyCase {
  const char* name;
  std::size_t size;
  // The expected return value: true when the whole text went in, false when it was cut to the
  // longest length.
  bool fits;
};

class CopyDiaryTextTest : public TextBufferTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyDiaryTextTest, CopiesWhatFitsAndEndsItWithAZeroByte) {
  const CopyCase& c = GetParam();
  const std::string text(c.size, 'y');
  EXPECT_EQ(CopyDiaryText(text, *buffer_), c.fits);
  // The number of bytes kept is also the index of the zero byte. A text of 63999 bytes puts it at
  // index 63999, and one of 64000 is cut so that it lands in the same place.
  const std::size_t kept = c.fits ? c.size : static_cast<std::size_t>(kLongestDiaryText);
  EXPECT_EQ(buffer_->text[kept], '\0');
  EXPECT_EQ(DiaryText(*buffer_), text.substr(0, kept));
}

// 63999 and 64000 are the two sides of the limit; 200000 is far enough over it that an unchecked
// copy would run well past the buffer.
INSTANTIATE_TEST_SUITE_P(Sizes, CopyDiaryTextTest,
                         ::testing::Values(CopyCase{"Empty", 0, true}, CopyCase{"Short", 5, true},
                                           CopyCase{"Longest", 63999, true},
                                           CopyCase{"OneOver", 64000, false},
                                           CopyCase{"FarOver", 200000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextBufferTest, CopiesWithinTheBufferItself) {
  // 11 bytes are the ten digits and the zero byte.
  std::memcpy(buffer_->text, "0123456789", 11);
  EXPECT_TRUE(CopyDiaryText(DiaryText(*buffer_), *buffer_));
  EXPECT_EQ(DiaryText(*buffer_), "0123456789");
  // Source and target overlap: bytes 3 to 7 move to 0 to 4, and the zero byte goes to index 5.
  // That index holds the '5' of the source until it is moved, so the copy has to allow for overlap
  // and the zero byte may be written only afterwards.
  EXPECT_TRUE(CopyDiaryText(std::string_view(buffer_->text + 3, 5), *buffer_));
  EXPECT_EQ(DiaryText(*buffer_), "34567");
}

// The zero byte at index 2 is what ends the text. Without it the rest of the 1000 letters from the
// first copy would show behind "bc".
TEST_F(TextBufferTest, AShorterTextEndsWhereItEnds) {
  ASSERT_TRUE(CopyDiaryText(std::string(1000, 'a'), *buffer_));
  ASSERT_TRUE(CopyDiaryText("bc", *buffer_));
  EXPECT_EQ(DiaryText(*buffer_), "bc");
}

}  // namespace
