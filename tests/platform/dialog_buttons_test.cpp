/*
 * Checks the button row that OkCancelHelpBox adds to a dialog: its three buttons, their names and
 * icons, and what a click on each one does. Clicks are simulated with QTest, and their effect is
 * read from the dialog's state and from two counters.
 */
#include "platform/dialog_buttons.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest/QTest>

// The OK, Cancel and Help row of the dialogs built from widgets.
namespace {

TEST(OkCancelHelpBoxTest, NamesAndPicturesEachButton) {
  QDialog dialog;
  QDialogButtonBox* box = platform::OkCancelHelpBox(dialog, [] {});
  // Being the box's parent, the dialog also deletes it, so the test frees nothing.
  ASSERT_EQ(box->parent(), &dialog);
  const struct {
    QDialogButtonBox::StandardButton which;
    const char* name;
  } buttons[] = {{QDialogButtonBox::Ok, "OK"},
                 {QDialogButtonBox::Cancel, "Cancel"},
                 {QDialogButtonBox::Help, "Help"}};
  for (const auto& button : buttons) {
    QPushButton* made = box->button(button.which);
    ASSERT_NE(made, nullptr) << button.name;
    EXPECT_EQ(made->accessibleName(), button.name);
    EXPECT_FALSE(made->icon().isNull()) << button.name;
  }
  EXPECT_EQ(box->buttons().size(), 3);
}

TEST(OkCancelHelpBoxTest, CancelRejectsHelpRunsHelpOkIsLeftToTheDialog) {
  QDialog dialog;
  int helps = 0;
  QDialogButtonBox* box = platform::OkCancelHelpBox(dialog, [&helps] { ++helps; });
  int results = 0;
  // Counting finished shows that the dialog really closed. Its result alone could not, because
  // Rejected is 0, which is also the result of a dialog that has not finished yet.
  QObject::connect(&dialog, &QDialog::finished, [&results](int) { ++results; });
  dialog.show();
  QTest::mouseClick(box->button(QDialogButtonBox::Help), Qt::LeftButton);
  EXPECT_EQ(helps, 1);
  QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(results, 0);
  EXPECT_TRUE(dialog.isVisible());
  QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(results, 1);
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
