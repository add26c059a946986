#pragma once
#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calendar/clock.h"
#include "platform/message_box.h"
#include "shell/cal_app.h"
#include "storage/data_directory.h"
#include "tests/support/test_files.h"

class QLineEdit;
namespace platform {
class Dialog;
}

// Reaching into a dialog opened over the window, as the user would.
platform::Dialog* AsDialog(QWidget* widget);
QLineEdit* Field(QWidget* dialog, int id);
// Replaces the field's text by typing.
void SetField(QWidget* dialog, int id, const QString& text);
void Click(QWidget* dialog, int buttonId);

// A calendar window started on a fixed date, in a temporary working
// directory, with message boxes and help calls recorded instead of shown.
class CalWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the program on this date and time and waits for the start-up timer.
  void Start(const calendar::Date& date, calendar::Weekday weekday, int hour = 10, int minute = 0);
  // Closes the window as the user would and forgets it.
  void Close();

  TCalWindow& window() { return *app_->MainWindow(); }
  AppState& state() { return app_->State(); }

  std::string Caption();
  std::string Text(int controlId);
  std::vector<std::string> Lines();
  int SelectedLine();

  void Key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Clicks the client area at a pixel as the user would: on whatever widget is there.
  void ClickAt(QPoint clientPixel, bool doubleClick = false);
  // Centre of day cell [1, 37] in client pixels.
  QPoint CellCentre(int cell);
  void ClickLine(int index, bool doubleClick = false);
  // Runs a command through the menu bar's action.
  void TriggerMenu(const std::vector<std::string>& path);
  // Answers the next modal dialog from inside its event loop.
  void WhenDialogOpens(std::function<void(QWidget* dialog)> answer);
  // Opens the diary on the selected day with Ctrl+D and runs `use` in it.
  void InDiary(const std::function<void(platform::Dialog*)>& use);
  QImage GrabClient();

  std::vector<platform::MessageBoxCall> boxes_;
  std::vector<unsigned long> helpContexts_;
  std::filesystem::path tempDir_;
  std::filesystem::path oldDir_;
  std::unique_ptr<TCalApp> app_;
};
