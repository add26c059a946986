// File, Print: the shown month goes to the printer the dialog chose, here a
// PDF file given through the dialog's seam, read back with pdftotext.
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <filesystem>

#include "platform/print_dialog.h"
#include "resources/ids.h"
#include "tests/shell/cal_window_fixture.h"

namespace {

// Each test puts a callback in place of the user's answer to the print dialog, starts printing
// from the File menu and looks at the PDF in the test's temporary directory. The callback has to
// be set before the menu is triggered, and it records in asked_ that the dialog was reached.
class PrintWindowTest : public CalWindowTest {
 protected:
  void TearDown() override {
    // The callback holds this fixture's pointer and would outlive it if it stayed set.
    platform::SetPrinterAnswer(nullptr);
    CalWindowTest::TearDown();
  }

  std::string Pdf() const { return (tempDir_ / "month.pdf").string(); }

  // The dialog's answer: print to the PDF, or cancel.
  void AnswerPrint(bool print) {
    // The PDF is named even when the answer is cancel, so a page printed by mistake would show up
    // there.
    platform::SetPrinterAnswer([this, print](QPrinter& printer) {
      asked_ = true;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(Pdf()));
      return print;
    });
  }

  static QString TextOfPdf(const std::string& pdf) {
    QProcess reader;
    reader.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    // An ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(reader.waitForFinished(30000));
    return QString::fromUtf8(reader.readAllStandardOutput());
  }

  void TypeNote(const QString& time, const QString& note) {
    WhenDialogOpens([&](QWidget* dialog) {
      SetField(dialog, id::notes::kTimeField, time);
      SetField(dialog, id::notes::kNoteField, note);
      Click(dialog, id::kOk);
    });
    Key(Qt::Key_N, Qt::ControlModifier);
  }

  bool asked_ = false;
};

TEST_F(PrintWindowTest, PrintsTheShownMonthWithItsNotesAsTyped) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  // Typed later time first, so that the order on the page shows sorting by time.
  TypeNote("9:30", "Dentist");
  TypeNote("8:00", "Swim");
  AnswerPrint(true);
  TriggerMenu({"&File", "&Print..."});
  ASSERT_TRUE(asked_);
  ASSERT_TRUE(std::filesystem::exists(Pdf()));
  const QString page = TextOfPdf(Pdf());
  EXPECT_TRUE(page.contains("March 1995")) << page.toStdString();
  EXPECT_TRUE(page.contains("8:00 AM Swim")) << page.toStdString();
  EXPECT_TRUE(page.contains("9:30 AM Dentist")) << page.toStdString();
  // indexOf gives -1 for missing text, so this comparison means something only with the contains
  // checks above.
  EXPECT_LT(page.indexOf("8:00 AM Swim"), page.indexOf("9:30 AM Dentist"));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(PrintWindowTest, CancelPrintsNothing) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  AnswerPrint(false);
  TriggerMenu({"&File", "&Print..."});
  EXPECT_TRUE(asked_);
  EXPECT_FALSE(std::filesystem::exists(Pdf()));
}

}  // namespace
