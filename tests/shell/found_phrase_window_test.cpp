// A day the diary search found opens on the phrase: its first occurrence is
// selected and scrolled into view, after Search, Again, ">>" and "<<".
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "platform/dialog.h"
#include "resources/ids.h"
#include "tests/shell/cal_window_fixture.h"

namespace {
namespace entries = id::entries;
namespace search = id::search;

// About 40,000 bytes of lines in Windows-1252, accents included, with end
// after them.
std::string LongDay(const std::string& end) {
  std::string text;
  for (int line = 1; text.size() < 40000; ++line) {
    text += "Line " + std::to_string(line) + ": caf\xE9 au lait, nothing else today.\r\n";
  }
  return text + end;
}

class FoundPhraseWindowTest : public CalWindowTest {
 protected:
  void SetUp() override {
    CalWindowTest::SetUp();
    WriteFile("VESPRDAT/19950310.DIA", LongDay("Met Zo\xEB at the station in Paris."));
    // UTF-8 written by another program, no mark: the phrase in the middle.
    std::string utf8;
    for (int line = 1; line <= 300; ++line) utf8 += "\xE6\x9D\xB1\xE4\xBA\xAC line\r\n";
    WriteFile("VESPRDAT/19950302.DIA", utf8 + "Paris by night\r\n" + utf8);
    Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  }

  static QPlainTextEdit* TextField(platform::Dialog* diary) {
    return qobject_cast<QPlainTextEdit*>(diary->Control(entries::kText));
  }
  static std::string Heading(platform::Dialog* diary) { return diary->ControlText(entries::kHeading); }

  // The options dialog answered with the phrases, then the search run.
  void Search(platform::Dialog* diary, const QString& phrase1, const QString& phrase2 = {}) {
    QTimer::singleShot(0, [=] {
      QWidget* options = nullptr;
      for (int i = 0; i < 200 && options == nullptr; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != diary) options = modal;
        if (options == nullptr) QTest::qWait(10);
      }
      ASSERT_NE(options, nullptr);
      QTRY_VERIFY(options->isActiveWindow());
      SetField(options, search::kPhrase1, phrase1);
      SetField(options, search::kPhrase2, phrase2);
      Click(options, id::kOk);
    });
    const std::string before = Heading(diary);
    Click(diary, entries::kSearch);
    QTRY_VERIFY(Heading(diary) != before || !boxes_.empty());
  }

  // What is selected, where it starts, and whether the cursor is in view.
  static void ExpectMarked(platform::Dialog* diary, const QString& phrase, const QString& before) {
    QPlainTextEdit* field = TextField(diary);
    const QString text = field->document()->toPlainText();
    const QTextCursor cursor = field->textCursor();
    EXPECT_EQ(cursor.selectedText(), phrase);
    EXPECT_EQ(cursor.selectionStart(), text.indexOf(before + phrase) + before.size());
    EXPECT_TRUE(field->viewport()->rect().contains(field->cursorRect()))
        << "cursor at " << field->cursorRect().y() << " of " << field->viewport()->height();
  }
};

TEST_F(FoundPhraseWindowTest, TheFirstOccurrenceDeepInALongDayIsSelectedAndInView) {
  InDiary([&](platform::Dialog* diary) {
    Search(diary, "the station");
    ASSERT_EQ(Heading(diary), "Tenth day of March, 1995");
    ExpectMarked(diary, "the station", QString::fromUtf8("Met Zo\xC3\xAB at "));
    // Deep in the day: the window scrolled down to it.
    EXPECT_GT(TextField(diary)->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(TextField(diary)->document()->isModified());
  });
}

TEST_F(FoundPhraseWindowTest, AgainAndTheWalkMarkThePhraseOnTheirDays) {
  InDiary([&](platform::Dialog* diary) {
    Search(diary, "Paris");
    ASSERT_EQ(Heading(diary), "Tenth day of March, 1995");
    ExpectMarked(diary, "Paris", "station in ");

    Click(diary, entries::kAgain);
    ASSERT_EQ(Heading(diary), "Second day of March, 1995");
    ExpectMarked(diary, "Paris", "line\n");

    Click(diary, entries::kPreviousHit);  // ">>": the hit before
    ASSERT_EQ(Heading(diary), "Tenth day of March, 1995");
    ExpectMarked(diary, "Paris", "station in ");

    Click(diary, entries::kNextHit);  // "<<": the later hit again
    ASSERT_EQ(Heading(diary), "Second day of March, 1995");
    ExpectMarked(diary, "Paris", "line\n");
  });
}

TEST_F(FoundPhraseWindowTest, WithTwoPhrasesTheEarlierOccurrenceIsSelected) {
  InDiary([&](platform::Dialog* diary) {
    Search(diary, "Paris", "station");
    ASSERT_EQ(Heading(diary), "Tenth day of March, 1995");
    ExpectMarked(diary, "station", "at the ");
  });
}

TEST_F(FoundPhraseWindowTest, AnUneditedOkAfterTheMarkKeepsTheDayAsItWas) {
  InDiary([&](platform::Dialog* diary) {
    Search(diary, "the station");
    Click(diary, id::kOk);
  });
  EXPECT_EQ(ReadFile("VESPRDAT/19950310.DIA"), LongDay("Met Zo\xEB at the station in Paris."));
}

}  // namespace
