// What a screen reader hears: every control of every window has a name, and
// none is the placeholder "Button".
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "platform/help.h"
#include "platform/help_window.h"
#include "platform/shade_frame.h"
#include "resources/ids.h"
#include "tests/shell/cal_window_fixture.h"

namespace {

QString NameOf(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface == nullptr ? QString() : iface->text(QAccessible::Name);
}

bool ShowsNothing(const QWidget* widget) {
  // Decoration and empty day cells show nothing a reader could name.
  if (const auto* frame = qobject_cast<const platform::ShadeFrame*>(widget)) {
    return frame->text().trimmed().isEmpty();
  }
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    return label->text().trimmed().isEmpty();
  }
  return false;
}

// Every control on the window's client area, by its name.
std::vector<std::string> UnnamedControls(QWidget* client) {
  std::vector<std::string> unnamed;
  for (QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (ShowsNothing(control)) continue;
    if (control->inherits("platform::ArcOverlay")) continue;
    const QString name = NameOf(control);
    if (name.trimmed().isEmpty() || name == QLatin1String("Button")) {
      unnamed.push_back(std::string(control->metaObject()->className()) + " " +
                        control->objectName().toStdString() + " '" + name.toStdString() + "'");
    }
  }
  return unnamed;
}

// Every item of an accessible tree, menus and popups included.
void CollectUnnamed(QAccessibleInterface* iface, const std::string& path,
                    std::vector<std::string>& unnamed, int depth = 0) {
  if (iface == nullptr || depth > 8) return;
  const QAccessible::Role role = iface->role();
  if (role == QAccessible::Separator) return;
  const QString name = iface->text(QAccessible::Name);
  const std::string here = path + "/" + name.toStdString();
  if (name.trimmed().isEmpty() || name == QLatin1String("Button")) {
    unnamed.push_back(here + " (role " + std::to_string(int(role)) + ")");
  }
  for (int i = 0; i < iface->childCount(); ++i) {
    CollectUnnamed(iface->child(i), here, unnamed, depth + 1);
  }
}

std::vector<std::string> UnnamedMenuItems(QMenuBar* bar) {
  std::vector<std::string> unnamed;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
  for (int i = 0; i < iface->childCount(); ++i) CollectUnnamed(iface->child(i), "", unnamed);
  return unnamed;
}

using Names = std::vector<std::string>;

TEST_F(CalWindowTest, EveryControlOfTheCalendarWindowHasAName) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  EXPECT_EQ(UnnamedControls(window().Client()), Names{});
  EXPECT_EQ(NameOf(window().Control(id::cal::kDayList)), "Schedule");
  // The lines of the schedule read as they are shown.
  QAccessibleInterface* list =
      QAccessible::queryAccessibleInterface(window().Control(id::cal::kDayList));
  ASSERT_GT(list->childCount(), 0);
  EXPECT_EQ(list->child(0)->text(QAccessible::Name).toStdString(), Lines()[0]);
}

TEST_F(CalWindowTest, EveryMenuItemHasAName) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  EXPECT_EQ(UnnamedMenuItems(window().MenuBar()), Names{});
}

TEST_F(CalWindowTest, TheHourItemsOfTheTimesPopupsReadAsTheirHours) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  std::vector<std::string> names;
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* iface) {
    if (iface->role() == QAccessible::MenuItem && iface->childCount() == 0) {
      names.push_back(iface->text(QAccessible::Name).toStdString());
    }
    for (int i = 0; i < iface->childCount(); ++i) walk(iface->child(i));
  };
  walk(QAccessible::queryAccessibleInterface(window().MenuBar()));
  // Begin and End, AM and PM, twelve hours each.
  EXPECT_EQ(std::count(names.begin(), names.end(), "9:00"), 4);
  EXPECT_EQ(std::count(names.begin(), names.end(), "12'00"), 4);
  EXPECT_EQ(std::count(names.begin(), names.end(), ""), 0);
}

TEST_F(CalWindowTest, EveryControlOfTheNoteDialogHasAName) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  Names unnamed;
  std::vector<QString> names;
  WhenDialogOpens([&](QWidget* dialog) {
    unnamed = UnnamedControls(AsDialog(dialog)->Client());
    for (int id : {id::kOk, id::kCancel, id::kHelp, id::notes::kTimeField, id::notes::kNoteField}) {
      names.push_back(NameOf(AsDialog(dialog)->Control(id)));
    }
    Click(dialog, id::kCancel);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(unnamed, Names{});
  EXPECT_EQ(names, (std::vector<QString>{"OK", "Cancel", "Help", "Time", "Note"}));
}

TEST_F(CalWindowTest, EveryControlOfTheAboutBoxHasAName) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  Names unnamed;
  QString button;
  WhenDialogOpens([&](QWidget* dialog) {
    unnamed = UnnamedControls(AsDialog(dialog)->Client());
    button = NameOf(AsDialog(dialog)->Control(id::about::kOkButton));
    Click(dialog, id::about::kOkButton);
  });
  TriggerMenu({"&Help", "&About"});
  EXPECT_EQ(unnamed, Names{});
  EXPECT_EQ(button, "OK");
}

TEST_F(CalWindowTest, EveryControlOfTheDiaryAndSearchDialogsHasAName) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  Names unnamedDiary, unnamedSearch;
  std::vector<QString> names;
  WhenDialogOpens([&](QWidget* diary) {
    unnamedDiary = UnnamedControls(AsDialog(diary)->Client());
    names.push_back(NameOf(AsDialog(diary)->Control(id::entries::kText)));
    names.push_back(NameOf(AsDialog(diary)->Control(id::entries::kPreviousHit)));
    // The heading reads as the day it shows.
    names.push_back(NameOf(AsDialog(diary)->Control(id::entries::kHeading)));
    QTimer::singleShot(0, [&, diary] {
      QWidget* search = nullptr;
      for (int i = 0; i < 200 && search == nullptr; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != diary) search = modal;
        if (search == nullptr) QTest::qWait(10);
      }
      ASSERT_NE(search, nullptr);
      unnamedSearch = UnnamedControls(AsDialog(search)->Client());
      names.push_back(NameOf(AsDialog(search)->Control(id::search::kPhrase1)));
      names.push_back(NameOf(AsDialog(search)->Control(id::search::kPhrase2)));
      names.push_back(NameOf(AsDialog(search)->Control(id::search::kPeriodAll)));
      // The option buttons read as radio buttons, checked as shown.
      QAccessibleInterface* month =
          QAccessible::queryAccessibleInterface(AsDialog(search)->Control(id::search::kPeriod1Month));
      EXPECT_EQ(month->role(), QAccessible::RadioButton);
      EXPECT_TRUE(month->state().checked);
      EXPECT_FALSE(QAccessible::queryAccessibleInterface(
                       AsDialog(search)->Control(id::search::kPeriodAll))
                       ->state()
                       .checked);
      Click(search, id::kCancel);
    });
    Click(diary, id::entries::kSearch);
    Click(diary, id::kCancel);
  });
  Key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(unnamedDiary, Names{});
  EXPECT_EQ(unnamedSearch, Names{});
  EXPECT_EQ(names, (std::vector<QString>{"Diary text", "Earlier found day",
                                          "Wednesday, the Fifteenth day of March, 1995",
                                          "First phrase", "Second phrase", "All"}));
}

TEST_F(CalWindowTest, EveryControlOfTheOnThisDayDialogHasAName) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  Names unnamed;
  QString list;
  WhenDialogOpens([&](QWidget* dialog) {
    unnamed = UnnamedControls(AsDialog(dialog)->Client());
    list = NameOf(AsDialog(dialog)->Control(id::onthisday::kNotes));
    Click(dialog, id::kCancel);
  });
  TriggerMenu({"&Edit", "On &This Day..."});
  EXPECT_EQ(unnamed, Names{});
  EXPECT_EQ(list, "Notes on this day in earlier years");
}

TEST_F(CalWindowTest, EveryControlOfTheHelpWindowHasAName) {
  platform::SetHelpObserver(nullptr);
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  Key(Qt::Key_F1);
  platform::HelpWindow* help = platform::HelpWindow::Existing();
  ASSERT_NE(help, nullptr);
  Names unnamed;
  for (QWidget* control : help->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QString name = NameOf(control);
    if (name.trimmed().isEmpty() || name == QLatin1String("Button")) {
      unnamed.push_back(control->metaObject()->className());
    }
  }
  EXPECT_EQ(unnamed, Names{});
  EXPECT_FALSE(NameOf(help).isEmpty());
  help->close();
}

}  // namespace
