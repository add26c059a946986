// Texts in any script as the user types and pastes them: into a note, through
// the clipboard and into the diary, kept in the files and shown again.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "platform/dialog.h"
#include "resources/ids.h"
#include "tests/shell/cal_window_fixture.h"

namespace {

const std::string kMark = "\xEF\xBB\xBF";
const QString kTyped = QString::fromUtf8("\xC5\x81\xC3\xB3\x64\xC5\xBA \xE6\x9D\xB1\xE4\xBA\xAC ");
const QString kGrin = QString::fromUtf8("\xF0\x9F\x98\x80");
// "Łódź 東京 😀" in UTF-8.
const std::string kUtf8 = "\xC5\x81\xC3\xB3\x64\xC5\xBA \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80";
const std::string kMarch = "VESPRDAT/MN19953.MDB";

// Types text as a keyboard of its script does: one key event per character,
// carrying the character as its text (QTest::keyClicks takes Latin-1 only).
void TypeText(QWidget* field, const QString& text) {
  for (const char32_t code : text.toUcs4()) {
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown,
                        QString::fromUcs4(&code, 1), Qt::NoModifier);
  }
}

// Pastes into the widget with focus as a user does: the clipboard and Ctrl+V.
void Paste(QWidget* field, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

class AnyScriptWindowTest : public CalWindowTest {};

TEST_F(AnyScriptWindowTest, ANoteTypedAndPastedInAnyScriptIsKeptAndShownAgain) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  WhenDialogOpens([&](QWidget* dialog) {
    SetField(dialog, id::notes::kTimeField, "9:30");
    QLineEdit* note = Field(dialog, id::notes::kNoteField);
    note->setFocus();
    TypeText(note, kTyped);
    Paste(note, kGrin);
    EXPECT_EQ(note->text(), kTyped + kGrin);
    Click(dialog, id::kOk);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  ASSERT_GT(Lines().size(), 5u);
  EXPECT_EQ(Lines()[5], "9:30 AM " + kUtf8);

  // Another month and back reads the file again.
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_EQ(ReadFile(kMarch), kMark + "159:30 AM " + kUtf8 + "\n");
  Key(Qt::Key_PageUp, Qt::ShiftModifier);
  // A month is shown without a day's schedule until a day is clicked.
  ClickAt(CellCentre(15 + state().calendar.cursor.firstCellOffset));
  ASSERT_GT(Lines().size(), 5u);
  EXPECT_EQ(Lines()[5], "9:30 AM " + kUtf8);

  // Copy gives the note part as Unicode.
  ClickLine(5);
  Key(Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), kTyped + kGrin);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(AnyScriptWindowTest, TheNoteFieldTakesTwentyFourCharactersAsAPersonCountsThem) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  // Narrow letters with a combining accent (two code points each), so the
  // field's width is no limit yet.
  QString twentyFour;
  for (int i = 0; i < 24; ++i) twentyFour += QString::fromUtf8("i\xCC\x81");
  WhenDialogOpens([&](QWidget* dialog) {
    SetField(dialog, id::notes::kTimeField, "9:30");
    QLineEdit* note = Field(dialog, id::notes::kNoteField);
    note->setFocus();
    Paste(note, twentyFour.left(46));  // 23 characters
    QTest::keyClicks(note, "y");       // the 24th is taken
    EXPECT_EQ(note->text(), twentyFour.left(46) + "y");
    QTest::keyClicks(note, "z");       // a 25th is refused, however few bytes it takes
    EXPECT_EQ(note->text(), twentyFour.left(46) + "y");
    Click(dialog, id::kOk);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  ASSERT_GT(Lines().size(), 5u);
  EXPECT_EQ(Lines()[5], "9:30 AM " + (twentyFour.left(46) + "y").toStdString());
}

TEST_F(AnyScriptWindowTest, APasteLongerThanANoteIsCutWholeAndTheUserIsTold) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  QString thirty;
  for (int i = 0; i < 30; ++i) thirty += kGrin;
  QGuiApplication::clipboard()->setText(thirty);
  ClickLine(3);  // 9:00 AM
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  const std::string kept = thirty.left(48).toStdString();  // 24 emoji, two UTF-16 units each
  ASSERT_GT(Lines().size(), 3u);
  EXPECT_EQ(Lines()[3], "9:00 AM " + kept);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text,
            "A note keeps at most 24 characters; the pasted text was cut to \"" + kept + "\".");
}

TEST_F(AnyScriptWindowTest, ADiaryDayTypedAndPastedInAnyScriptIsKeptAndShownAgain) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  const auto inDiary = [&](std::function<void(platform::Dialog*)> use) {
    WhenDialogOpens([&](QWidget* dialog) {
      use(AsDialog(dialog));
      if (dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Key(Qt::Key_D, Qt::ControlModifier);
  };
  inDiary([&](platform::Dialog* diary) {
    auto* text = qobject_cast<QPlainTextEdit*>(diary->Control(id::entries::kText));
    text->setFocus();
    TypeText(text, QString::fromUtf8("Spotkanie w ") + kTyped);
    Paste(text, kGrin);
    Click(diary, id::kOk);
  });
  EXPECT_EQ(ReadFile("VESPRDAT/19950315.DIA"), kMark + "Spotkanie w " + kUtf8);
  inDiary([&](platform::Dialog* diary) {
    EXPECT_EQ(diary->ControlText(id::entries::kText), "Spotkanie w " + kUtf8);
  });
}

TEST_F(AnyScriptWindowTest, AnUneditedUtf8DayWithBrokenBytesIsWrittenBackAsItWas) {
  const std::string bytes = kMark + "kept \xFF\xC3( as it was";
  WriteFile("VESPRDAT/19950315.DIA", bytes);
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  WhenDialogOpens([&](QWidget* dialog) { Click(dialog, id::kOk); });
  Key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(ReadFile("VESPRDAT/19950315.DIA"), bytes);
}

// A day another program wrote in UTF-8 without the mark shows its letters;
// an unedited OK leaves the file as it was, an edited one writes by the rule.
TEST_F(AnyScriptWindowTest, AUtf8DayWithoutTheMarkIsShownAndKeptUntilEdited) {
  const std::string bytes = "Lunch with Zo\xC3\xAB";
  WriteFile("VESPRDAT/19950315.DIA", bytes);
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  WhenDialogOpens([&](QWidget* dialog) {
    EXPECT_EQ(AsDialog(dialog)->ControlText(id::entries::kText), bytes);
    Click(dialog, id::kOk);
  });
  Key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(ReadFile("VESPRDAT/19950315.DIA"), bytes);

  WhenDialogOpens([&](QWidget* dialog) {
    auto* text = qobject_cast<QPlainTextEdit*>(AsDialog(dialog)->Control(id::entries::kText));
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    TypeText(text, QStringLiteral("!"));
    Click(dialog, id::kOk);
  });
  Key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(ReadFile("VESPRDAT/19950315.DIA"), "Lunch with Zo\xEB!");
}

}  // namespace
