// `vespria --print-pdf`: the month it prints, the notes it reads (changing
// no file), its exit statuses, and a PDF written whole or not at all. The
// page's drawing is the shell's; here a stand-in writes a few bytes.
#include "cli/print_pdf_command.h"

#include <QIODevice>
#include <filesystem>
#include <optional>

#include "calendar/month_layout.h"
#include "notes/month_notes_records.h"
#include "tests/exchange/exchange_test_support.h"

namespace {

// What the page's drawing was given.
struct Drawn {
  std::string caption;
  std::string records;  // the month's notes, as its file holds them
};

class PrintPdfTest : public ExchangeTest {
 protected:
  cli::CommandOutcome Print(const QString& month, bool writes = true) {
    const cli::MonthPagePdfWriter write = [this, writes](QIODevice& out,
                                                         const cli::PrintedMonth& printed) {
      drawn_ =
          Drawn{calendar::MonthCaption(printed.cursor), notes::MonthNotesFileBytes(printed.store)};
      out.write("%PDF-");
      return writes;
    };
    return cli::RunPrintPdf(Data(), Pdf(), month, write);
  }
  QString Pdf() const { return QString::fromStdString(Path("month.pdf")); }

  std::optional<Drawn> drawn_;
};

TEST_F(PrintPdfTest, PrintsTheMonthsNotesThroughThePagesDrawing) {
  WriteMonth(1995, 3, "179:30 AM Dentist\n");
  const cli::CommandOutcome outcome = Print("1995-03");
  EXPECT_EQ(outcome.status, cli::kExitDone) << outcome.error;
  ASSERT_TRUE(drawn_);
  EXPECT_EQ(drawn_->caption, "March, 1995");
  EXPECT_EQ(drawn_->records, "179:30 AM Dentist\n");
  EXPECT_EQ(outcome.output, "Printed March 1995 to " + Path("month.pdf") + "\n");
  EXPECT_EQ(outcome.error, "");
  EXPECT_EQ(ReadFile(Path("month.pdf")), "%PDF-");
}

TEST_F(PrintPdfTest, WithoutAMonthPrintsThisMonth) {
  const cli::CommandOutcome outcome = Print("");
  EXPECT_EQ(outcome.status, cli::kExitDone) << outcome.error;
  ASSERT_TRUE(drawn_);
  EXPECT_EQ(drawn_->caption, "December, 2026");
}

// The window's load deletes an empty month file; a print beside it must not.
TEST_F(PrintPdfTest, ChangesNoDataFile) {
  WriteMonth(1995, 3, "");
  const cli::CommandOutcome outcome = Print("1995-03");
  EXPECT_EQ(outcome.status, cli::kExitDone) << outcome.error;
  EXPECT_TRUE(std::filesystem::exists(InData("MN19953.MDB")));
}

TEST_F(PrintPdfTest, AMonthFileThatCannotBeReadIsAFailure) {
  std::filesystem::create_directories(InData("MN19953.MDB"));
  const cli::CommandOutcome outcome = Print("1995-03");
  EXPECT_EQ(outcome.status, cli::kExitFailed);
  EXPECT_EQ(outcome.error.rfind("vespria: cannot read " + InData("MN19953.MDB") + ": ", 0), 0u)
      << outcome.error;
  EXPECT_FALSE(drawn_);
  EXPECT_FALSE(std::filesystem::exists(Path("month.pdf")));
}

TEST_F(PrintPdfTest, APageThatCannotBeDrawnLeavesNoFile) {
  const cli::CommandOutcome outcome = Print("1995-03", false);
  EXPECT_EQ(outcome.status, cli::kExitFailed);
  EXPECT_EQ(outcome.error, "vespria: cannot write " + Path("month.pdf") + "\n");
  EXPECT_FALSE(std::filesystem::exists(Path("month.pdf")));
}

class BadMonthTest : public PrintPdfTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadMonthTest, IsABadArgument) {
  const cli::CommandOutcome outcome = Print(GetParam());
  EXPECT_EQ(outcome.status, cli::kExitBadArguments);
  EXPECT_EQ(outcome.error, std::string("vespria: --month wants a month of the years 1000 to 9999 "
                                       "as YYYY-MM, not ") +
                               GetParam() + "\n");
  EXPECT_FALSE(drawn_);
  EXPECT_FALSE(std::filesystem::exists(Path("month.pdf")));
}

INSTANTIATE_TEST_SUITE_P(Months, BadMonthTest,
                         ::testing::Values("2026-13", "0999-12", "March", "2026-1"));

}  // namespace
