// The diary window and its search as the user meets them: Ctrl+D, typing,
// OK and Cancel, the search options, the found days walked with Again, "<<",
// ">>" and Origin, and what lands in the day files.
#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "platform/dialog.h"
#include "resources/ids.h"
#include "storage/fault_seam.h"
#include "tests/shell/cal_window_fixture.h"

namespace {
namespace entries = id::entries;
namespace search = id::search;

const std::string kOpeningDay = "VESPRDAT/19950315.DIA";

// Answers the next dialog that opens over `over` from inside its event loop.
void WhenDialogOpensOver(QWidget* over, std::function<void(QWidget*)> answer) {
  QTimer::singleShot(0, [over, answer] {
    QWidget* dialog = nullptr;
    for (int i = 0; i < 200 && dialog == nullptr; ++i) {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != nullptr && modal != over) dialog = modal;
      if (dialog == nullptr) QTest::qWait(10);
    }
    ASSERT_NE(dialog, nullptr) << "no dialog opened";
    QTRY_VERIFY(dialog->isActiveWindow());
    answer(dialog);
  });
}

class DiaryWindowTest : public CalWindowTest {
 protected:
  static QPlainTextEdit* TextField(platform::Dialog* diary) {
    return qobject_cast<QPlainTextEdit*>(diary->Control(entries::kText));
  }

  // Types at the end of the text.
  static void Type(platform::Dialog* diary, const QString& text) {
    QPlainTextEdit* field = TextField(diary);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(field, text);
  }

  static void ClearText(platform::Dialog* diary) {
    QPlainTextEdit* field = TextField(diary);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
  }

  static std::string Heading(platform::Dialog* diary) {
    return diary->ControlText(entries::kHeading);
  }

  static std::string Shown(platform::Dialog* diary) { return diary->ControlText(entries::kText); }

  // The enabled buttons of the bar, in its order: Search, Again, <<, >>, Origin.
  static std::string Bar(platform::Dialog* diary) {
    std::string bar;
    for (int button : {entries::kSearch, entries::kAgain, entries::kNextHit, entries::kPreviousHit,
                       entries::kOrigin}) {
      bar += diary->ControlEnabled(button) ? '+' : '-';
    }
    return bar;
  }

  // Runs a search from the diary: sets the options as a user clicks them,
  // types the phrases and presses OK, then waits for the search to run.
  void Search(platform::Dialog* diary, std::vector<int> clicks, const QString& phrase1,
              const QString& phrase2 = {}) {
    WhenDialogOpensOver(diary, [=](QWidget* options) {
      for (int control : clicks) Click(options, control);
      SetField(options, search::kPhrase1, phrase1);
      SetField(options, search::kPhrase2, phrase2);
      Click(options, id::kOk);
    });
    const std::size_t boxesBefore = boxes_.size();
    const std::string headingBefore = Heading(diary);
    Click(diary, entries::kSearch);
    // The search starts from a timer once the options have gone.
    QTRY_VERIFY(Heading(diary) != headingBefore || boxes_.size() > boxesBefore);
  }

  void Again(platform::Dialog* diary) {
    const std::size_t boxesBefore = boxes_.size();
    const std::string headingBefore = Heading(diary);
    Click(diary, entries::kAgain);
    EXPECT_TRUE(Heading(diary) != headingBefore || boxes_.size() > boxesBefore);
  }

  std::string Day(int year, int month, int day) {
    char name[32];
    std::snprintf(name, sizeof name, "VESPRDAT/%04d%02d%02d.DIA", year, month, day);
    return name;
  }
};

TEST_F(DiaryWindowTest, TypingAndOkCreatesTheDayFileAndReopeningShowsIt) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  InDiary([&](platform::Dialog* diary) {
    EXPECT_EQ(diary->windowTitle(), "Diary Entry");
    EXPECT_EQ(Heading(diary), "Wednesday, the Fifteenth day of March, 1995");
    EXPECT_EQ(Shown(diary), "");
    EXPECT_EQ(Bar(diary), "+----");
    EXPECT_EQ(QApplication::focusWidget(), TextField(diary)) << "the text takes the keys first";
    QTest::keyClicks(QApplication::focusWidget(), "Dear diary,");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "sunny day.");
    Click(diary, id::kOk);
    EXPECT_FALSE(diary->isVisible());
  });
  // Each line break is written as CR LF.
  EXPECT_EQ(ReadFile(kOpeningDay), "Dear diary,\r\nsunny day.");
  InDiary([&](platform::Dialog* diary) {
    EXPECT_EQ(Shown(diary), "Dear diary,\r\nsunny day.");
    EXPECT_EQ(TextField(diary)->document()->blockCount(), 2);
  });
}

TEST_F(DiaryWindowTest, ClearingAndOkRemovesTheFileAndOkOnAnEmptyDayLeavesNone) {
  WriteFile(kOpeningDay, "old text");
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  InDiary([&](platform::Dialog* diary) {
    EXPECT_EQ(Shown(diary), "old text");
    ClearText(diary);
    Click(diary, id::kOk);
  });
  EXPECT_FALSE(std::filesystem::exists(kOpeningDay));
  InDiary([&](platform::Dialog* diary) { Click(diary, id::kOk); });
  EXPECT_FALSE(std::filesystem::exists(kOpeningDay));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(DiaryWindowTest, CancelEscapeAndTheCloseBoxLeaveTheFile) {
  WriteFile(kOpeningDay, "kept");
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  InDiary([&](platform::Dialog* diary) {
    Type(diary, " and changed");
    Click(diary, id::kCancel);
  });
  InDiary([&](platform::Dialog* diary) {
    Type(diary, " and changed");
    QTest::keyClick(diary, Qt::Key_Escape);
  });
  InDiary([&](platform::Dialog* diary) {
    Type(diary, " and changed");
    diary->close();
  });
  EXPECT_EQ(ReadFile(kOpeningDay), "kept");
  // The moon marks come back once the calendar window is active again.
  QTRY_VERIFY(!window().Drawing().empty());
}

// An unedited day is written back exactly as it was read, whatever its line
// ends and bytes.
TEST_F(DiaryWindowTest, UneditedOkKeepsEveryByte) {
  const std::string bytes = "bare LF\nbare CR\rCR LF\r\n\x81\x8D\x8F\x90\x9D \xA0 nbsp\ttab\x01";
  WriteFile(kOpeningDay, bytes);
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  InDiary([&](platform::Dialog* diary) { Click(diary, id::kOk); });
  EXPECT_EQ(ReadFile(kOpeningDay), bytes);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(DiaryWindowTest, EditedTextKeepsItsAccentsAndNoBreakSpaces) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  InDiary([&](platform::Dialog* diary) {
    // Pasted, as keys cannot carry these characters.
    TextField(diary)->insertPlainText(QString::fromStdU16String(u"Caf\u00E9\u00A0au lait \u20AC"));
    Click(diary, id::kOk);
  });
  // Every character fits Windows-1252, so the file is written in it.
  EXPECT_EQ(ReadFile(kOpeningDay),
            "Caf\xE9\xA0"
            "au lait \x80");
}

// Days with text before and after the opening day, 15 March 1995.
class DiarySearchTest : public DiaryWindowTest {
 protected:
  void SetUp() override {
    DiaryWindowTest::SetUp();
    WriteFile(Day(1995, 3, 10), "Lunch in Paris.");
    WriteFile(Day(1995, 3, 2), "paris, lower case");
    WriteFile(Day(1995, 2, 20), "Paris again, and Rome.");
    WriteFile(Day(1995, 2, 16), "Rome only.");
    WriteFile(Day(1995, 2, 15), "Paris on the stop date.");
    WriteFile(Day(2014, 6, 1), "Paris, twenty years on.");
    Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  }
};

TEST_F(DiarySearchTest, HitsAreWalkedWithAgainBackForwardAndOrigin) {
  InDiary([&](platform::Dialog* diary) {
    Search(diary, {}, "Paris");
    EXPECT_EQ(Heading(diary), "Tenth day of March, 1995");
    EXPECT_EQ(Shown(diary), "Lunch in Paris.");
    EXPECT_EQ(Bar(diary), "-+--+");

    Again(diary);  // "paris" on the 2nd differs in case
    EXPECT_EQ(Heading(diary), "Twentieth day of February, 1995");
    EXPECT_EQ(Bar(diary), "-+-++");

    Click(diary, entries::kPreviousHit);  // ">>": the hit before
    EXPECT_EQ(Heading(diary), "Tenth day of March, 1995");
    EXPECT_EQ(Shown(diary), "Lunch in Paris.");
    EXPECT_EQ(Bar(diary), "-++-+");

    Click(diary, entries::kNextHit);  // "<<": back to the later hit
    EXPECT_EQ(Heading(diary), "Twentieth day of February, 1995");
    EXPECT_EQ(Bar(diary), "-+-++");

    // The stop date, 15 February, is not examined.
    Again(diary);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, "Could not find the phrase");
    EXPECT_EQ(boxes_[0].text, "Paris");
    EXPECT_EQ(boxes_[0].icon, platform::MessageIcon::Exclamation);
    EXPECT_EQ(Bar(diary), "---++");

    Click(diary, entries::kOrigin);
    EXPECT_EQ(Heading(diary), "Wednesday, the Fifteenth day of March, 1995");
    EXPECT_EQ(Shown(diary), "");
    EXPECT_EQ(Bar(diary), "+----");
  });
}

// A hit while an earlier found day is shown takes the place after it; the
// later found days are dropped, so "<<" never shows a day no hit gave.
TEST_F(DiarySearchTest, HitAfterGoingBackReplacesTheLaterFoundDays) {
  InDiary([&](platform::Dialog* diary) {
    Search(diary, {}, "Paris");
    Again(diary);
    ASSERT_EQ(Heading(diary), "Twentieth day of February, 1995");
    Click(diary, entries::kPreviousHit);
    ASSERT_EQ(Heading(diary), "Tenth day of March, 1995");
    WriteFile(Day(1995, 2, 18), "Paris, written since.");
    Again(diary);
    EXPECT_EQ(Heading(diary), "Eighteenth day of February, 1995");
    EXPECT_EQ(Bar(diary), "-+-++");
    Click(diary, entries::kPreviousHit);
    EXPECT_EQ(Heading(diary), "Tenth day of March, 1995");
    Click(diary, entries::kNextHit);
    EXPECT_EQ(Heading(diary), "Eighteenth day of February, 1995");
    EXPECT_EQ(Bar(diary), "-+-++");
  });
}

TEST_F(DiarySearchTest, OkAfterGoingBackSavesIntoThatDayOnly) {
  InDiary([&](platform::Dialog* diary) {
    Search(diary, {}, "Paris");
    Again(diary);
    Click(diary, entries::kPreviousHit);
    ASSERT_EQ(Heading(diary), "Tenth day of March, 1995");
    Type(diary, " Edited.");
    Click(diary, id::kOk);
  });
  EXPECT_EQ(ReadFile(Day(1995, 3, 10)), "Lunch in Paris. Edited.");
  EXPECT_EQ(ReadFile(Day(1995, 2, 20)), "Paris again, and Rome.");
  EXPECT_FALSE(std::filesystem::exists(kOpeningDay));
}

TEST_F(DiarySearchTest, ForwardTwentyYearsFindsTheLaterDay) {
  InDiary([&](platform::Dialog* diary) {
    Search(diary, {search::kPeriodAll, search::kForward}, "Paris");
    EXPECT_EQ(Heading(diary), "First day of June, 2014");
    EXPECT_EQ(Shown(diary), "Paris, twenty years on.");
  });
}

TEST_F(DiarySearchTest, BothPhrasesNeedBothOnOneDay) {
  InDiary([&](platform::Dialog* diary) {
    Search(diary, {search::kBothPhrases}, "Paris", "Rome");
    EXPECT_EQ(Heading(diary), "Twentieth day of February, 1995");
    Again(diary);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, "Could not find Phrases");
    EXPECT_EQ(boxes_[0].text, "Paris\rRome");
  });
}

TEST_F(DiarySearchTest, BothPhrasesWithAnEmptySecondFieldFindNothing) {
  InDiary([&](platform::Dialog* diary) {
    Search(diary, {search::kBothPhrases}, "Paris");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, "Could not find Phrases");
    EXPECT_EQ(boxes_[0].text, "Paris\rNobody^is@going|toenter*a-phrase=like~this#");
    EXPECT_EQ(Bar(diary), "+----");
  });
}

TEST_F(DiarySearchTest, OptionsOpenOnTheirDefaultsEveryTimeAndCancelStartsNothing) {
  InDiary([&](platform::Dialog* diary) {
    // Chosen once, then cancelled: the clicks are written, but nothing runs.
    WhenDialogOpensOver(diary, [](QWidget* options) {
      Click(options, search::kPeriod5Years);
      Click(options, search::kForward);
      Click(options, search::kBothPhrases);
      EXPECT_TRUE(AsDialog(options)->IsButtonChecked(search::kForward));
      EXPECT_TRUE(AsDialog(options)->IsButtonChecked(search::kBothPhrases))
          << "a choice in one group leaves the others";
      Click(options, id::kCancel);
    });
    Click(diary, entries::kSearch);
    QTest::qWait(20);
    EXPECT_EQ(state().diary.searchOptions.periodMonths, 60);
    EXPECT_EQ(Heading(diary), "Wednesday, the Fifteenth day of March, 1995");
    EXPECT_TRUE(boxes_.empty());

    WhenDialogOpensOver(diary, [](QWidget* options) {
      platform::Dialog* dialog = AsDialog(options);
      EXPECT_EQ(dialog->windowTitle(), "Search Diary");
      EXPECT_TRUE(dialog->IsButtonChecked(search::kPeriod1Month));
      EXPECT_TRUE(dialog->IsButtonChecked(search::kBack));
      EXPECT_TRUE(dialog->IsButtonChecked(search::kEitherPhrase));
      EXPECT_FALSE(dialog->IsButtonChecked(search::kPeriod5Years));
      EXPECT_EQ(dialog->ControlText(search::kPhrase1), "");
      Click(options, id::kHelp);
      EXPECT_TRUE(options->isVisible()) << "Help leaves the dialog open";
      Click(options, id::kCancel);
    });
    Click(diary, entries::kSearch);
    EXPECT_EQ(state().diary.searchOptions.periodMonths, 1);
    Click(diary, id::kHelp);
  });
  EXPECT_EQ(helpContexts_, (std::vector<unsigned long>{id::help::kSearch, id::help::kDiary}));
}

// Root reads any file, so a directory stands for a day file that cannot be
// read. The options dialog opened and cancelled after the failure starts on
// its defaults (Either, Back), yet "Again" goes on with the search as it was
// started: both phrases, so the 10th, with one of them, is no hit.
TEST_F(DiaryWindowTest, AgainKeepsTheOptionsTheSearchWasStartedWith) {
  std::filesystem::create_directories(Day(1995, 3, 12));
  WriteFile(Day(1995, 3, 10), "Paris only, no second city.");
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  InDiary([&](platform::Dialog* diary) {
    Search(diary, {search::kBothPhrases}, "Paris", "Rome");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, "Diary File Not Read");
    EXPECT_EQ(Bar(diary), "++---");

    bool cancelled = false;
    WhenDialogOpensOver(diary, [&](QWidget* options) {
      EXPECT_TRUE(AsDialog(options)->IsButtonChecked(search::kEitherPhrase));
      cancelled = true;
      Click(options, id::kCancel);
    });
    Click(diary, entries::kSearch);
    ASSERT_TRUE(cancelled);

    Again(diary);
    EXPECT_EQ(Heading(diary), "Wednesday, the Fifteenth day of March, 1995");
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].caption, "Could not find Phrases");
    EXPECT_EQ(boxes_[1].text, "Paris\rRome");
    EXPECT_EQ(Bar(diary), "+----");
  });
}

// A day that cannot be read while found days are shown leaves them to walk
// and the search to go on.
TEST_F(DiarySearchTest, ReadFailureAfterAHitKeepsOriginTheWalkAndAgain) {
  std::filesystem::create_directories(Day(1995, 3, 5));
  InDiary([&](platform::Dialog* diary) {
    Search(diary, {}, "Paris");
    ASSERT_EQ(Heading(diary), "Tenth day of March, 1995");
    Again(diary);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, "Diary File Not Read");
    EXPECT_EQ(boxes_[0].icon, platform::MessageIcon::Stop);
    EXPECT_EQ(Heading(diary), "Tenth day of March, 1995");
    EXPECT_EQ(Bar(diary), "-+--+");
    Again(diary);
    EXPECT_EQ(Heading(diary), "Twentieth day of February, 1995");
    EXPECT_EQ(Bar(diary), "-+-++");
  });
}

TEST_F(DiarySearchTest, AnEmptyFirstPhraseFindsTheFirstDayWithAText) {
  InDiary([&](platform::Dialog* diary) {
    Search(diary, {}, "");
    EXPECT_EQ(Heading(diary), "Tenth day of March, 1995");
  });
}

TEST_F(DiaryWindowTest, LongFileIsToldAndOkAsksBeforeCuttingIt) {
  const std::string longText(70000, 'x');
  WriteFile(kOpeningDay, longText);
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  InDiary([&](platform::Dialog* diary) {
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].text.find("70000 bytes"), std::string::npos) << boxes_[0].text;
    EXPECT_TRUE(
        boxes_[0].text.ends_with(" shows the first 63999 bytes (a day holds at most 63999 bytes)."))
        << boxes_[0].text;
    EXPECT_EQ(Shown(diary).size(), 63999u);
    Click(diary, id::kOk);  // the question is answered No
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].buttons, platform::MessageButtons::YesNo);
    EXPECT_NE(boxes_[1].text.find("6001 bytes of it would be lost"), std::string::npos)
        << boxes_[1].text;
    EXPECT_TRUE(diary->isVisible());
  });
  EXPECT_EQ(ReadFile(kOpeningDay), longText);

  InDiary([&](platform::Dialog* diary) {
    platform::SetNextAnswer(platform::MessageAnswer::Yes);
    Click(diary, id::kOk);
    EXPECT_FALSE(diary->isVisible());
  });
  EXPECT_EQ(ReadFile(kOpeningDay), std::string(63999, 'x'));
}

TEST_F(DiaryWindowTest, OkRefusesATextLongerThanADayHolds) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  InDiary([&](platform::Dialog* diary) {
    TextField(diary)->insertPlainText(QString(64000, QLatin1Char('y')));
    Click(diary, id::kOk);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text,
              "The text has 64000 bytes; a day holds at most 63999. Shorten it before saving.");
    EXPECT_TRUE(diary->isVisible());
    Click(diary, id::kCancel);
  });
  EXPECT_FALSE(std::filesystem::exists(kOpeningDay));
}

TEST_F(DiaryWindowTest, FailedSaveIsToldAndTheWindowKeepsTheText) {
  WriteFile(kOpeningDay, "old");
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  storage::SetFileFaultHook(
      [](storage::FileOp op) { return op == storage::FileOp::Write ? EIO : 0; });
  InDiary([&](platform::Dialog* diary) {
    Type(diary, " new");
    Click(diary, id::kOk);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].text.find(kOpeningDay), std::string::npos) << boxes_[0].text;
    EXPECT_TRUE(diary->isVisible());
    EXPECT_EQ(Shown(diary), "old new");
    storage::SetFileFaultHook(nullptr);
    Click(diary, id::kOk);
    EXPECT_FALSE(diary->isVisible());
  });
  storage::SetFileFaultHook(nullptr);
  EXPECT_EQ(ReadFile(kOpeningDay), "old new");
}

// Another program (a sync tool, a second machine) writes the shown day while
// the window is open: OK asks before writing over it, and No keeps the window
// open with the text typed.
TEST_F(DiaryWindowTest, ADayChangedOnDiskIsAskedAboutBeforeItIsWrittenOver) {
  WriteFile(kOpeningDay, "old");
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  InDiary([&](platform::Dialog* diary) {
    Type(diary, " typed here");
    WriteFile(kOpeningDay + ".sync", "written on the laptop");
    std::filesystem::rename(kOpeningDay + ".sync", kOpeningDay);
    Click(diary, id::kOk);  // answered No
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(boxes_[0].caption, "Diary Entry");
    EXPECT_NE(boxes_[0].text.find(kOpeningDay + " was changed by another program"),
              std::string::npos)
        << boxes_[0].text;
    EXPECT_TRUE(diary->isVisible());
    EXPECT_EQ(Shown(diary), "old typed here");
    EXPECT_EQ(ReadFile(kOpeningDay), "written on the laptop");

    platform::SetNextAnswer(platform::MessageAnswer::Yes);
    Click(diary, id::kOk);
    EXPECT_FALSE(diary->isVisible());
  });
  EXPECT_EQ(ReadFile(kOpeningDay), "old typed here");
  // Saved by this window, the day is no change the next time.
  InDiary([&](platform::Dialog* diary) {
    Type(diary, "!");
    Click(diary, id::kOk);
    EXPECT_FALSE(diary->isVisible());
  });
  EXPECT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(ReadFile(kOpeningDay), "old typed here!");
}

// Root reads any file, so a directory stands for a day file that cannot be read.
TEST_F(DiaryWindowTest, UnreadableDayIsToldAndNeverSavedOver) {
  std::filesystem::create_directories(kOpeningDay);
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  InDiary([&](platform::Dialog* diary) {
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].text.find(kOpeningDay), std::string::npos) << boxes_[0].text;
    Type(diary, "typed");
    Click(diary, id::kOk);
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_NE(boxes_[1].text.find("not saved over"), std::string::npos) << boxes_[1].text;
    EXPECT_TRUE(diary->isVisible());
    EXPECT_EQ(Shown(diary), "typed");
  });
  EXPECT_TRUE(std::filesystem::is_directory(kOpeningDay));
}

TEST_F(DiaryWindowTest, DiaryFromTheEditMenuOpensOnTheSelectedDay) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  ClickAt(CellCentre(5));  // Thursday, 2 March 1995
  bool opened = false;
  WhenDialogOpens([&](QWidget* dialog) {
    opened = true;
    EXPECT_EQ(Heading(AsDialog(dialog)), "Thursday, the Second day of March, 1995");
    Click(dialog, id::kCancel);
  });
  TriggerMenu({"&Edit", "&Diary\tCtrl+D"});
  EXPECT_TRUE(opened);
}

}  // namespace
